#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TReportData;

// What a printing screen hands to a report: its data sets, which templates call "d0", "d1", …
// in the order they were added, and the report variables ("u_Company" …), which templates read
// by name or as the fields of the user data set "u". Names are matched without letter case, as
// field names come back in whatever case the database engine folds them to.
class TReportSources
{
public:
    // Returns the name the data set gets. The data set is not owned; it must outlive every
    // preparation of the report.
    QString AddDataSet(const TReportData *data);
    // nullptr when no data set has that name.
    const TReportData *DataSet(const QString &name) const;
    QStringList DataSetNames() const;

    // A variable without a name is ignored; an empty value is kept as a single space so that a
    // template line such as "电话: [u_Tel]" keeps its shape. The first of two equal names wins.
    void AddVariable(const QString &name, const QString &value);
    bool HasVariable(const QString &name) const;
    QString Variable(const QString &name) const;
    // A field of the user data set "u": the variable of that name, or the name itself.
    QString UserField(const QString &name) const;
    const QList<QPair<QString, QString>> &Variables() const { return m_variables; }

private:
    int VariableIndex(const QString &name) const;

    QList<const TReportData *> m_dataSets;
    QList<QPair<QString, QString>> m_variables;
};
