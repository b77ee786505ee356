#pragma once

#include "core/tfield.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QSqlQuery;
class TFilterExpression;
class TSortOrder;

enum class TDataSetState { Inactive, Browse, Edit, Insert };

// Identifies a row for as long as the data set is open, whatever filter or sort is applied.
using TBookmark = int;

// Local rows: the in-memory record set behind every query object, filter record and grid.
//
// Rows are stored column by column in the fields; filtering and sorting only build a vector of
// row numbers (the visible rows), never copies of rows. Rows are numbered 0 .. RecordCount-1 in
// the visible order; the current row is one of them (-1 when there is none).
//
// Editing follows the states browse, edit and insert: Edit or Append/Insert, write fields,
// then Post or Cancel. Moving to another row posts pending edits first. A posted row keeps its
// place until the sort is set again, and leaves the visible rows when it no longer passes the
// filter.
//
// Grids follow the signals below. They are sent after the change; a model keeps its own row
// count and applies each signal to it. DisableControls suspends them; the last EnableControls
// sends RowsReset and CurrentMoved when anything was suppressed.
class TDataSet : public QObject
{
    Q_OBJECT

public:
    explicit TDataSet(QObject *parent = nullptr);
    ~TDataSet() override;

    // Fields, in the order grids show them. Names are looked up without regard to letter case.
    TField *AddField(TFieldKind kind, const QString &name, int size, bool visible, const QString &caption);
    // A field computed by CalcFields whenever its row changes; it is never loaded.
    TField *AddCalculatedField(TFieldKind kind, const QString &name, bool visible, const QString &caption);
    // A field that shows `lookupResult` of the row of `lookupSet` whose `lookupKey` equals this
    // set's `keyField`; writing it looks the text up and sets the key field. The lookup set is
    // not owned and must outlive this set (make it a child of this set).
    TField *AddLookupField(const QString &name, int size, bool visible, const QString &caption, TField *keyField,
                           TDataSet *lookupSet, const QString &lookupKey, const QString &lookupResult);
    int FieldCount() const { return int(m_fields.size()); }
    TField *Field(int index) const { return m_fields[size_t(index)].get(); }
    TField *FindField(const QString &name) const;
    // As FindField, but a missing field raises EDatabaseError.
    TField *FieldByName(const QString &name) const;

    bool Active() const { return m_state != TDataSetState::Inactive; }
    TDataSetState State() const { return m_state; }
    // Drops the rows (and pending edits); fields, filter and sort stay.
    void Close();

    int RecordCount() const { return int(m_view.size()); }
    bool IsEmpty() const { return m_view.empty(); }
    int CurrentRow() const { return m_current; }
    void SetCurrentRow(int row);
    void First();
    void Last();
    void Next();
    void Prior();
    // True after Next on the last row, or when there is no row.
    bool Eof() const { return m_eof; }
    // True after First, or Prior on the first row, or when there is no row.
    bool Bof() const { return m_bof; }
    // Moves to the first visible row whose field equals the value (text compares exactly).
    bool Locate(const QString &fieldName, const QVariant &value);

    TBookmark Bookmark() const;
    // False, and the current row unchanged, when the row is gone or filtered out.
    bool GotoBookmark(TBookmark bookmark);

    // A new row after the last one (Append) or before the current one (Insert), in insert state.
    void Append();
    void Insert();
    // Edit state on the current row; on an empty set, Insert.
    void Edit();
    // BeforePost, then the required check; raises EDatabaseError and stays in its state when
    // a required field is empty.
    void Post();
    void Cancel();
    // Removes the current row (a row being inserted is just cancelled).
    void Delete();
    // Post or Cancel when the current row is being edited or inserted; nothing otherwise.
    void PostEdits();
    void CancelEdits();
    // Local rows only: business sets override these to delete in the database as well.
    virtual void DeleteCurrent();
    // Removes every visible row.
    virtual void DeleteAll();
    // The field's text in every visible row, joined by the separator; empty when there is none.
    QString JoinField(const TField *field, const QString &separator) const;

    // Filter expression over the loaded rows: comparisons (=, <>, <, >, <=, >=; text compares
    // exactly, as the database engines do), like with % and _ wildcards (letter case ignored,
    // as in the statements), is [not] null, and, or, not, parentheses, numbers, quoted text
    // (a doubled quote stays one quote), field names (bare or [bracketed]). A comparison with
    // NULL is unknown, as in SQL. An invalid expression raises EDatabaseError.
    const QString &Filter() const { return m_filterText; }
    void SetFilter(const QString &expression);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered);

    // "Code ASC,Name DESC": fields in order of priority, ascending unless DESC follows; text in
    // Chinese pinyin order; NULL first. Empty restores the loaded order.
    const QString &Sort() const { return m_sortText; }
    void SetSort(const QString &sort);

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

signals:
    // Everything may have changed: rows, their order, the fields' values.
    void RowsReset();
    void RowInserted(int row);
    void RowRemoved(int row);
    void RowChanged(int row);
    void CurrentMoved(int row);
    void StateChanged();
    // Fields were added or replaced.
    void FieldsChanged();

protected:
    // Fills the calculated fields of the row being calculated: read and write fields as usual.
    virtual void CalcFields() {}
    // Runs at the start of Post while the row is still in edit or insert state.
    virtual void BeforePost() {}

    // Replaces the rows by those of an executed query and opens the set. Declared data fields
    // take the column of their name (letter case ignored); a set without fields gets one per
    // column. A declared field missing from the result raises EDatabaseError and leaves the
    // set closed. Answers the number of rows loaded.
    int LoadFrom(QSqlQuery &query);
    // Opens the set with no rows; an open set loses every row, filtered out or not.
    void OpenEmpty();
    // The display width of the fields added from now on (64 unless a base says otherwise).
    void SetDefaultDisplayWidth(int width);

private:
    friend class TField;
    friend class TFilterExpression;
    friend class TSortOrder;

    TField *CreateField(TFieldKind kind, TFieldRole role, const QString &name, int size, bool visible, const QString &caption);
    void RemoveAllRows();
    void CheckActive() const;
    int ActivePhysicalRow() const;
    // The stored row behind a visible row.
    int PhysicalRow(int row) const { return m_view[size_t(row)]; }
    void WriteField(TField *field, const QVariant &value);
    int NewPhysicalRow();
    void RunCalc(int physical);
    bool Passes(int physical) const;
    void RebuildView(int keepPhysical);
    void Compile();
    void MoveTo(int row);
    void SetState(TDataSetState state);
    void RemoveFromView(int row);
    void BeginInsert(bool append);

    void NotifyReset();
    void NotifyCurrent();

    std::vector<std::unique_ptr<TField>> m_fields;
    bool m_autoFields = false;
    bool m_hasCalculated = false;
    int m_defaultDisplayWidth = 64;

    int m_physicalCount = 0;
    // Rows in their loaded order, and the visible rows (filtered and sorted).
    std::vector<int> m_base;
    std::vector<int> m_view;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    TDataSetState m_state = TDataSetState::Inactive;
    std::vector<QVariant> m_editBackup;
    int m_beforeInsert = -1;
    int m_calcRow = -1;
    // Counts every change of values or rows, so that lookup fields know when to look again.
    quint64 m_version = 0;

    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<TFilterExpression> m_filter;
    QString m_sortText;
    std::unique_ptr<TSortOrder> m_sort;

    int m_disableCount = 0;
    bool m_suppressed = false;
};
