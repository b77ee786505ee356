#pragma once

#include "reports/treportdata.h"

class TDataSet;

// The rows of a screen's data set as a report reads them: every field by its name, the rows the
// screen shows in the order it shows them (its filter and sort applied). A field the data set
// hides (Visible false) keeps its name, so templates that use it still print, but has no values.
class TDataSetReportData : public TReportData
{
public:
    // The data set is not owned; it must outlive the report.
    explicit TDataSetReportData(const TDataSet *dataSet) : m_dataSet(dataSet) {}

    QStringList FieldNames() const override;
    QString FieldCaption(int field) const override;
    int RowCount() const override;
    QVariant Value(int row, int field) const override;

private:
    const TDataSet *m_dataSet;
};
