#pragma once

#include "core/tzrclientdataset.h"
#include "grids/ui/tgriddialogs.h"
#include "support/ttestprompter.h"
#include "core/trightscheck.h"

#include <QStringList>
#include <gtest/gtest.h>

// Document lines as the bill screens keep them: a code, a name, a quantity and a price.
class TGoodsLines : public TZrClientDataSet
{
public:
    TGoodsLines()
    {
        CodeFld = AddFieldDef(TFieldKind::String, "Code", 20, true, QStringLiteral("编码"));
        NameFld = AddFieldDef(TFieldKind::String, "Name", 40, true, QStringLiteral("名称"));
        QtyFld = AddFieldDef(TFieldKind::Float, "Qty", 0, true, QStringLiteral("数量"));
        PriceFld = AddFieldDef(TFieldKind::Float, "Price", 0, true, QStringLiteral("单价"));
        CreateDataSet();
    }

    void Add(const QString &code, const QString &name, double qty, double price)
    {
        Append();
        CodeFld->SetAsString(code);
        NameFld->SetAsString(name);
        QtyFld->SetAsFloat(qty);
        PriceFld->SetAsFloat(price);
        Post();
    }

    // The codes of the rows in their visible order.
    QStringList Codes() const { return JoinField(CodeFld, ",").split(','); }

    TField *CodeFld;
    TField *NameFld;
    TField *QtyFld;
    TField *PriceFld;
};

// Records what the grid commands ask of the operator instead of showing windows.
class TRecordingGridDialogs : public TGridDialogs
{
public:
    TRecordingGridDialogs() : m_previous(TGridDialogs::SetCurrent(this)) {}
    ~TRecordingGridDialogs() override { TGridDialogs::SetCurrent(m_previous); }

    QString SaveFileName(QWidget *, const QString &filter, const QString &defaultSuffix) override
    {
        Calls << QStringLiteral("SaveFileName %1 %2").arg(filter, defaultSuffix);
        return FileName;
    }
    void OpenFile(const QString &path) override { Calls << QStringLiteral("OpenFile ") + path; }
    bool ChooseSort(QWidget *, TDataSet *, QString &sortText) override
    {
        Calls << QStringLiteral("ChooseSort ") + sortText;
        sortText = SortAnswer;
        return true;
    }
    void ChooseColumns(TzrCustomGrid *) override { Calls << QStringLiteral("ChooseColumns"); }
    void ChooseFilter(QWidget *, TDataSet *) override { Calls << QStringLiteral("ChooseFilter"); }
    void Export(QWidget *, TDataSet *) override { Calls << QStringLiteral("Export"); }
    // Answers with the field named BatchField (none: cancelled) and BatchValue; the offered
    // fields' names are kept in BatchOffered.
    bool ChooseBatchUpdate(QWidget *, const std::vector<TField *> &fields, TField *&field, QString &value) override
    {
        Calls << QStringLiteral("ChooseBatchUpdate");
        BatchOffered.clear();
        for (TField *offered : fields) {
            BatchOffered << offered->FieldName();
            if (offered->FieldName() == BatchField)
                field = offered;
        }
        value = BatchValue;
        return !BatchField.isEmpty();
    }

    QStringList Calls;
    QString FileName;
    QString SortAnswer;
    QString BatchField;
    QString BatchValue;
    QStringList BatchOffered;

private:
    TGridDialogs *m_previous;
};

// The system's own grid dialogs, installed for a test, with the desktop left alone: files are
// recorded instead of opened.
class TStandardGridDialogs : public TGridDialogs
{
public:
    TStandardGridDialogs() : m_previous(TGridDialogs::SetCurrent(this)) {}
    ~TStandardGridDialogs() override { TGridDialogs::SetCurrent(m_previous); }

    void OpenFile(const QString &path) override { Opened << path; }

    QStringList Opened;

private:
    TGridDialogs *m_previous;
};

// The rights of a logged-in operator as the grids see them: every right until GrantOnly.
class TGrantedRights : public TRightsCheck
{
public:
    bool HasRight(int code) const override { return m_all || m_codes.contains(code); }
    void GrantOnly(const QList<int> &codes)
    {
        m_all = false;
        m_codes = codes;
    }

private:
    bool m_all = true;
    QList<int> m_codes;
};

// What grid commands need around them: an operator holding the given rights (all of them by
// default) and recorded dialogs.
class TGridSession
{
public:
    TGridSession();
    ~TGridSession();
    TGridSession(const TGridSession &) = delete;
    TGridSession &operator=(const TGridSession &) = delete;

    // Logs in an operator with exactly these rights.
    void GrantOnly(const QList<int> &codes) { m_rights.GrantOnly(codes); }

    TRecordingGridDialogs Dialogs;

private:
    TGrantedRights m_rights;
    const TRightsCheck *m_previousRights;
};

// Grid tests without a database.
class TGridTest : public ::testing::Test
{
protected:
    TTestPrompter Prompter;
    TGridSession Session;
};
