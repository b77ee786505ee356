/*
 * Keeps rows in memory column by column inside their fields, each row under a physical number that
 * stays fixed until all rows are removed. m_base lists the rows that exist, in their base order.
 * m_view lists those that pass the filter, in sort order, and m_current indexes m_view;
 * navigation, bookmarks and editing all go through this indirection. Deleting takes a row out of
 * m_base and m_view but leaves its cells in the fields. CalcFields fills calculated fields while
 * m_calcRow names the row being worked on. While controls are disabled, signals are held back, and
 * EnableControls sends one StateChanged and a reset afterwards.
 */
#include "core/tdataset.h"

#include "core/edatabaseerror.h"
#include "core/tfilterexpression.h"
#include "core/tsortorder.h"

#include <QHash>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <numeric>

namespace {

// Maps the Qt type a driver reports for a result column to a field kind; any type not listed, such
// as QString or QTime, becomes text.
TFieldKind KindOfColumn(const QSqlField &column)
{
    switch (column.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return TFieldKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldKind::Float;
    case QMetaType::Bool:
        return TFieldKind::Boolean;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return TFieldKind::DateTime;
    case QMetaType::QByteArray:
        return TFieldKind::Blob;
    default:
        return TFieldKind::String;
    }
}

} // namespace

TDataSet::TDataSet(QObject *parent) : QObject(parent) {}

TDataSet::~TDataSet() = default;

// ---------------------------------------------------------------------------------------------
// Fields

TField *TDataSet::CreateField(TFieldKind kind, TFieldRole role, const QString &name, int size, bool visible,
                              const QString &caption)
{
    // Names clash regardless of letter case, because FindField compares case-insensitively.
    if (FindField(name))
        throw EDatabaseError(QStringLiteral("字段 %1 重复").arg(name));
    if (m_autoFields) {
        // Declaring a field replaces the fields an earlier open made up.
        m_fields.clear();
        m_autoFields = false;
        // Any loaded rows belonged to the discarded fields, so the set is closed and must be
        // opened again.
        Close();
    }
    // The index is the field's position in m_fields. LoadFrom uses it as the column number of
    // made-up fields, and Edit and Cancel use it as the slot in m_editBackup.
    auto *field = new TField(this, FieldCount(), kind, role, name);
    m_fields.emplace_back(field);
    // A negative size is stored as zero.
    field->m_size = size < 0 ? 0 : size;
    field->m_visible = visible;
    field->m_caption = caption;
    field->m_displayWidth = m_defaultDisplayWidth;
    // Lookup fields hold no cells of their own. Every other field gets a null cell for each
    // existing physical row, deleted ones included, so all stored columns stay the same length:
    // with 5 physical rows, a new calculated field gets 5 nulls.
    if (role != TFieldRole::Lookup) {
        field->Reserve(size_t(m_physicalCount));
        for (int row = 0; row < m_physicalCount; ++row)
            field->AppendNull();
    }
    // The flag makes RunCalc call CalcFields whenever a row is loaded, inserted, written, posted
    // or restored.
    if (role == TFieldRole::Calculated)
        m_hasCalculated = true;
    // Sent even while controls are disabled: fields change only while a set is being built
    // or opened, and grids rebuild their columns from it.
    emit FieldsChanged();
    return field;
}

TField *TDataSet::AddField(TFieldKind kind, const QString &name, int size, bool visible, const QString &caption)
{
    return CreateField(kind, TFieldRole::Data, name, size, visible, caption);
}

TField *TDataSet::AddCalculatedField(TFieldKind kind, const QString &name, bool visible, const QString &caption)
{
    return CreateField(kind, TFieldRole::Calculated, name, 0, visible, caption);
}

TField *TDataSet::AddLookupField(const QString &name, int size, bool visible, const QString &caption, TField *keyField,
                                 TDataSet *lookupSet, const QString &lookupKey, const QString &lookupResult)
{
    // The key field must belong to this set. Both names are then resolved in lookupSet, so a
    // missing column there throws before anything is added.
    if (!keyField || keyField->DataSet() != this || !lookupSet)
        throw EDatabaseError(QStringLiteral("查找字段 %1 的定义不完整").arg(name));
    TField *key = lookupSet->FieldByName(lookupKey);
    TField *result = lookupSet->FieldByName(lookupResult);
    // The lookup field takes the kind of the result field it shows.
    TField *field = CreateField(result->Kind(), TFieldRole::Lookup, name, size, visible, caption);
    field->m_keyField = keyField;
    field->m_lookupSet = lookupSet;
    field->m_lookupKey = key;
    field->m_lookupResult = result;
    return field;
}

TField *TDataSet::FindField(const QString &name) const
{
    // A linear search in declaration order; FieldByName is the throwing form of it.
    for (const auto &field : m_fields) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &name) const
{
    TField *field = FindField(name);
    if (!field)
        throw EDatabaseError(QStringLiteral("字段 %1 不存在").arg(name));
    return field;
}

void TDataSet::SetDefaultDisplayWidth(int width)
{
    // Only fields created after this call take the width; existing fields keep theirs.
    m_defaultDisplayWidth = width;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TDataSet::RemoveAllRows()
{
    // Empties every field's cells and all row lists, but keeps the field definitions.
    for (const auto &field : m_fields)
        field->ClearRows();
    m_physicalCount = 0;
    // Assigning fresh vectors releases their memory, which clear would keep.
    m_base = std::vector<int>();
    m_view = std::vector<int>();
    m_current = -1;
    m_bof = m_eof = true;
    m_editBackup.clear();
    m_beforeInsert = -1;
    ++m_version;
    // The state falls back to Browse without a signal, because each caller sets the final state
    // and notifies itself.
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        m_state = TDataSetState::Browse;
}

void TDataSet::Close()
{
    // Only a set that was open sends a reset and StateChanged, so closing a closed set is silent.
    const bool wasActive = Active();
    RemoveAllRows();
    m_state = TDataSetState::Inactive;
    if (wasActive) {
        NotifyReset();
        // While controls are disabled, NotifyReset has already marked the change as suppressed, so
        // EnableControls sends StateChanged later.
        if (m_disableCount == 0)
            emit StateChanged();
    }
}

void TDataSet::OpenEmpty()
{
    RemoveAllRows();
    // The filter and sort are built against the present fields before the state turns to Browse.
    Compile();
    m_state = TDataSetState::Browse;
    NotifyReset();
    if (m_disableCount == 0)
        emit StateChanged();
}

int TDataSet::LoadFrom(QSqlQuery &query)
{
    RemoveAllRows();
    // The set stays Inactive while loading, so a throw below leaves it closed and without rows.
    m_state = TDataSetState::Inactive;
    const QSqlRecord record = query.record();
    // Fields are made from the result's columns when none were declared, or when the present ones
    // were made up by an earlier load. Declared fields are kept and matched to columns by name.
    if (m_fields.empty() || m_autoFields) {
        m_fields.clear();
        for (int column = 0; column < record.count(); ++column) {
            // For example, an unnamed third column, or a second column called "id", becomes
            // Column3.
            QString name = record.fieldName(column);
            // Unnamed or repeated columns still get a field, under a name of their own.
            if (name.isEmpty() || FindField(name))
                name = QStringLiteral("Column%1").arg(column + 1);
            const QSqlField sqlField = record.field(column);
            // The driver's reported length becomes the size; an unknown (negative) length is
            // stored as 0.
            CreateField(KindOfColumn(sqlField), TFieldRole::Data, name, qMax(0, sqlField.length()), true, QString());
        }
        m_autoFields = true;
    }

    // Columns by lower-case name: the first of equal names wins, as the engines resolve them.
    QHash<QString, int> columns;
    // Walking from the last column back lets an earlier column overwrite a later one in the hash:
    // columns ID at 0 and id at 3 leave "id" mapped to 0.
    for (int column = record.count() - 1; column >= 0; --column)
        columns.insert(record.fieldName(column).toLower(), column);
    std::vector<std::pair<TField *, int>> bindings;
    std::vector<TField *> calculated;
    // Calculated fields are filled row by row through RunCalc, and lookup fields store nothing, so
    // only data fields are bound to a column.
    for (const auto &field : m_fields) {
        if (field->Role() == TFieldRole::Calculated) {
            calculated.push_back(field.get());
            continue;
        }
        if (field->Role() == TFieldRole::Lookup)
            continue;
        // Made-up fields were created one per column, in order, so a field's index is its column.
        // Declared fields are found by lower-case name and throw when they are missing.
        const int column = m_autoFields ? field->Index() : columns.value(field->FieldName().toLower(), -1);
        if (column < 0)
            throw EDatabaseError(QStringLiteral("查询结果中没有字段 %1").arg(field->FieldName()));
        bindings.emplace_back(field.get(), column);
    }
    // Built once the field list is final, so a bad filter or sort expression throws before any row
    // is read.
    Compile();

    // The server engines tell the row count up front; the file engine does not, and the
    // columns grow as rows come.
    if (query.size() > 0) {
        for (const auto &[field, column] : bindings)
            field->Reserve(size_t(query.size()));
        for (TField *field : calculated)
            field->Reserve(size_t(query.size()));
    }
    int rows = 0;
    // Rows are read a block at a time and stored column by column: looking a text up among
    // its column's distinct values waits on memory, and a column then looks up its block's
    // texts together so that the waits overlap.
    constexpr size_t BlockRows = 64;
    // The buffer is laid out field by field: the value of field i in block row r sits at i*64 + r,
    // so each field's slice of the block is contiguous.
    std::vector<QVariant> block(bindings.size() * BlockRows);
    size_t filled = 0;
    const auto storeBlock = [&] {
        for (size_t i = 0; i < bindings.size(); ++i)
            bindings[i].first->AppendLoaded(std::span<const QVariant>(block).subspan(i * BlockRows, filled));
        // Calculated fields get one null cell per stored row, which keeps their columns as long as
        // the data columns.
        for (TField *field : calculated) {
            for (size_t row = 0; row < filled; ++row)
                field->AppendNull();
        }
        filled = 0;
    };
    while (query.next()) {
        for (size_t i = 0; i < bindings.size(); ++i)
            block[i * BlockRows + filled] = query.value(bindings[i].second);
        ++rows;
        if (++filled == BlockRows)
            storeBlock();
    }
    // Stores the last, partial block. With 130 rows, two full blocks of 64 went before and this
    // call stores 2; with an exact multiple of 64 it stores empty spans.
    storeBlock();
    m_physicalCount = rows;
    ++m_version;
    // Every loaded row exists, in load order: m_base becomes 0, 1, …, rows-1.
    m_base.resize(size_t(rows));
    std::iota(m_base.begin(), m_base.end(), 0);
    // Calculated values are computed only after all rows are stored, one row at a time.
    if (m_hasCalculated) {
        for (int row = 0; row < rows; ++row)
            RunCalc(row);
    }
    m_state = TDataSetState::Browse;
    // Passing -1 applies the filter and sort, makes the first visible row current and emits the
    // reset.
    RebuildView(-1);
    if (m_disableCount == 0)
        emit StateChanged();
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Visible rows

void TDataSet::Compile()
{
    m_filter.reset();
    m_sort.reset();
    // The filter is built only while filtering is on and its text is not blank; the sort is built
    // whenever its text is not blank.
    if (m_filtered && !m_filterText.trimmed().isEmpty())
        m_filter = std::make_unique<TFilterExpression>(m_filterText, *this);
    if (!m_sortText.trimmed().isEmpty())
        m_sort = std::make_unique<TSortOrder>(m_sortText, *this);
}

bool TDataSet::Passes(int physical) const
{
    // Every row passes while no filter is compiled.
    return !m_filter || m_filter->Matches(physical);
}

// Rebuilds the visible rows and stays on `keepPhysical` when it is still visible, otherwise on
// the first row.
void TDataSet::RebuildView(int keepPhysical)
{
    // The view starts from m_base, keeps only the rows the filter matches, and is then sorted.
    if (m_filter) {
        m_view.clear();
        m_view.reserve(m_base.size());
        for (const int row : m_base) {
            if (m_filter->Matches(row))
                m_view.push_back(row);
        }
    } else {
        m_view = m_base;
    }
    if (m_sort)
        m_sort->Sort(m_view);
    const auto kept = std::find(m_view.begin(), m_view.end(), keepPhysical);
    // With view 7, 3, 9, keepPhysical 3 puts m_current at 1, while keepPhysical 5 puts it at 0; an
    // empty view gives -1.
    m_current = m_view.empty() ? -1 : (kept != m_view.end() ? int(kept - m_view.begin()) : 0);
    // BOF holds on the first row or when there is none; EOF holds only when nothing is visible.
    m_bof = m_current <= 0;
    m_eof = m_view.empty();
    NotifyReset();
}

void TDataSet::SetFilter(const QString &expression)
{
    if (expression == m_filterText)
        return;
    // The row being edited is posted against the old filter before the new one takes over.
    PostEdits();
    // Compile first, so that an invalid expression leaves the set as it was.
    std::unique_ptr<TFilterExpression> filter;
    // The filter is compiled only when it would be used: filtering on, set open and text not
    // blank.
    if (m_filtered && Active() && !expression.trimmed().isEmpty())
        filter = std::make_unique<TFilterExpression>(expression, *this);
    m_filterText = expression;
    // While filtering is off or the set is closed, the text only waits until SetFiltered or the
    // next open compiles it.
    if (!m_filtered || !Active())
        return;
    m_filter = std::move(filter);
    // The current row stays when it still passes; otherwise the first visible row becomes current.
    RebuildView(ActivePhysicalRow());
}

void TDataSet::SetFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    PostEdits();
    std::unique_ptr<TFilterExpression> filter;
    if (filtered && Active() && !m_filterText.trimmed().isEmpty())
        filter = std::make_unique<TFilterExpression>(m_filterText, *this);
    m_filtered = filtered;
    if (!Active())
        return;
    // Turning filtering off moves in a null filter, so every row of m_base becomes visible again.
    m_filter = std::move(filter);
    RebuildView(ActivePhysicalRow());
}

void TDataSet::SetSort(const QString &sort)
{
    // Unlike SetFilter, an unchanged text still re-sorts and rebuilds the view.
    PostEdits();
    std::unique_ptr<TSortOrder> order;
    // A bad sort text throws here, before m_sortText changes.
    if (Active() && !sort.trimmed().isEmpty())
        order = std::make_unique<TSortOrder>(sort, *this);
    m_sortText = sort;
    if (!Active())
        return;
    m_sort = std::move(order);
    RebuildView(ActivePhysicalRow());
}

// ---------------------------------------------------------------------------------------------
// Navigation

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("数据集没有打开, 不能进行此操作"));
}

int TDataSet::ActivePhysicalRow() const
{
    // Inside CalcFields, the row being calculated is the active one, so field reads and writes
    // there address it rather than the current visible row.
    if (m_calcRow >= 0)
        return m_calcRow;
    return m_current >= 0 ? m_view[size_t(m_current)] : -1;
}

void TDataSet::MoveTo(int row)
{
    // Only an actual change of row is signalled.
    if (row == m_current)
        return;
    m_current = row;
    NotifyCurrent();
}

void TDataSet::SetCurrentRow(int row)
{
    CheckActive();
    PostEdits();
    // An index outside the visible rows is ignored, but pending edits have already been posted.
    if (row < 0 || row >= RecordCount())
        return;
    m_bof = m_eof = false;
    MoveTo(row);
}

void TDataSet::First()
{
    CheckActive();
    PostEdits();
    m_bof = true;
    // On an empty set, both BOF and EOF hold and the current row is -1.
    m_eof = IsEmpty();
    MoveTo(IsEmpty() ? -1 : 0);
}

void TDataSet::Last()
{
    CheckActive();
    PostEdits();
    m_eof = true;
    m_bof = IsEmpty();
    // On an empty set, this moves to -1.
    MoveTo(RecordCount() - 1);
}

void TDataSet::Next()
{
    CheckActive();
    PostEdits();
    m_bof = false;
    // At the last row, Next only raises EOF and stays where it is; Prior does the same with BOF at
    // the first row.
    if (m_current + 1 < RecordCount())
        MoveTo(m_current + 1);
    else
        m_eof = true;
}

void TDataSet::Prior()
{
    CheckActive();
    PostEdits();
    m_eof = false;
    if (m_current > 0)
        MoveTo(m_current - 1);
    else
        m_bof = true;
}

bool TDataSet::Locate(const QString &fieldName, const QVariant &value)
{
    CheckActive();
    PostEdits();
    const TField *field = FieldByName(fieldName);
    // A lookup field is compared by the kind of its result field.
    const TFieldKind kind = field->IsLookup() ? field->LookupResultField()->Kind() : field->Kind();
    // The value is converted once, the way the field would store it.
    const bool wantNull = value.isNull();
    double number = 0;
    qint64 stamp = 0;
    QString text;
    if (!wantNull) {
        switch (kind) {
        case TFieldKind::Integer:
        case TFieldKind::Float:
        case TFieldKind::Boolean: {
            bool ok = false;
            // Booleans compare as numbers, true as 1 and false as 0; a value that does not convert
            // to a number finds nothing, and the current row does not move.
            number = value.typeId() == QMetaType::Bool ? (value.toBool() ? 1 : 0) : value.toDouble(&ok);
            if (!ok && value.typeId() != QMetaType::Bool)
                return false;
            break;
        }
        // A date alone counts as midnight; a text that does not parse as a date-time finds
        // nothing.
        case TFieldKind::DateTime:
            if (value.typeId() == QMetaType::QDateTime)
                stamp = TField::DateTimeToStored(value.toDateTime());
            else if (value.typeId() == QMetaType::QDate)
                stamp = TField::DateTimeToStored(QDateTime(value.toDate(), QTime(0, 0)));
            else if (!TField::ParseDateTime(value.toString(), stamp))
                return false;
            break;
        default:
            text = value.toString();
        }
    }
    // The search walks the visible rows in view order, so the first match under the current sort
    // and filter becomes current.
    for (int row = 0; row < RecordCount(); ++row) {
        const int physical = m_view[size_t(row)];
        const bool isNull = field->NullAt(physical);
        bool found = false;
        // A null matches only a null, and never a stored value.
        if (wantNull || isNull) {
            found = wantNull && isNull;
        } else if (kind == TFieldKind::DateTime) {
            found = field->IntAt(physical) == stamp;
        } else if (kind == TFieldKind::Integer || kind == TFieldKind::Float || kind == TFieldKind::Boolean) {
            // Numbers compare as doubles, so the value "3.0" finds an integer 3.
            found = field->NumberAt(physical) == number;
        } else {
            found = field->TextAt(physical) == text;
        }
        if (found) {
            m_bof = m_eof = false;
            MoveTo(row);
            return true;
        }
    }
    return false;
}

TBookmark TDataSet::Bookmark() const
{
    // A bookmark is the physical row number, so it stays valid across filter and sort changes; it
    // is -1 when no row is current.
    return m_current >= 0 ? m_view[size_t(m_current)] : -1;
}

bool TDataSet::GotoBookmark(TBookmark bookmark)
{
    CheckActive();
    PostEdits();
    if (bookmark < 0)
        return false;
    // Rows neither sorted, filtered nor deleted sit at their own number: walking all of them
    // by bookmark (storing every row, then giving each its key) would otherwise be quadratic.
    const auto found = size_t(bookmark) < m_view.size() && m_view[size_t(bookmark)] == bookmark
                           ? m_view.begin() + bookmark
                           : std::find(m_view.begin(), m_view.end(), bookmark);
    // A bookmark of a deleted or filtered-out row is not in the view; the call then answers false
    // without moving.
    if (found == m_view.end())
        return false;
    m_bof = m_eof = false;
    MoveTo(int(found - m_view.begin()));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Editing

void TDataSet::SetState(TDataSetState state)
{
    // Setting the same state sends nothing; while controls are disabled, the change is only marked
    // for EnableControls.
    if (state == m_state)
        return;
    m_state = state;
    if (m_disableCount == 0)
        emit StateChanged();
    else
        m_suppressed = true;
}

int TDataSet::NewPhysicalRow()
{
    // Appends a null cell to every stored field and answers the new physical number, one past the
    // last; numbers are not reused until all rows are removed.
    for (const auto &field : m_fields) {
        if (field->Role() != TFieldRole::Lookup)
            field->AppendNull();
    }
    return m_physicalCount++;
}

void TDataSet::BeginInsert(bool append)
{
    CheckActive();
    PostEdits();
    // The row current before the insert is remembered, so that Cancel can return to it.
    m_beforeInsert = Bookmark();
    const int physical = NewPhysicalRow();
    int row;
    // Appending, or inserting into an empty view, puts the row at the end of both lists. Insert
    // places it just before the current row in m_base and at the current position in m_view.
    if (append || m_current < 0) {
        m_base.push_back(physical);
        m_view.push_back(physical);
        row = RecordCount() - 1;
    } else {
        const int before = m_view[size_t(m_current)];
        m_base.insert(std::find(m_base.begin(), m_base.end(), before), physical);
        row = m_current;
        m_view.insert(m_view.begin() + row, physical);
    }
    ++m_version;
    m_current = row;
    m_bof = m_eof = false;
    // Calculated fields get their values before anyone hears of the new row.
    RunCalc(physical);
    if (m_disableCount == 0)
        emit RowInserted(row);
    else
        m_suppressed = true;
    NotifyCurrent();
    SetState(TDataSetState::Insert);
}

void TDataSet::Append()
{
    BeginInsert(true);
}

void TDataSet::Insert()
{
    BeginInsert(false);
}

void TDataSet::Edit()
{
    CheckActive();
    // When an edit or insert is already under way, nothing changes and the backup from its start
    // stays.
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        return;
    // Editing an empty set starts an insert instead.
    if (IsEmpty()) {
        Insert();
        return;
    }
    const int physical = ActivePhysicalRow();
    m_editBackup.clear();
    // One backup slot per field, at the field's index, so that Cancel can restore the data fields;
    // lookup fields get an empty placeholder.
    for (const auto &field : m_fields)
        m_editBackup.push_back(field->IsLookup() ? QVariant() : field->VariantAt(physical));
    SetState(TDataSetState::Edit);
}

void TDataSet::WriteField(TField *field, const QVariant &value)
{
    // Calculated fields accept values only from within CalcFields, where m_calcRow names the row.
    if (field->IsCalculated()) {
        if (m_calcRow < 0)
            throw EDatabaseError(QStringLiteral("字段 %1 是计算字段, 不能修改").arg(field->DisplayLabel()));
        field->Store(m_calcRow, value);
        return;
    }
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        throw EDatabaseError(QStringLiteral("数据集不在编辑或插入状态, 不能修改字段 %1").arg(field->DisplayLabel()));
    if (field->ReadOnly())
        throw EDatabaseError(QStringLiteral("字段 %1 是只读的, 不能修改").arg(field->DisplayLabel()));
    const int physical = ActivePhysicalRow();
    field->Store(physical, value);
    ++m_version;
    // Each write recalculates the row, so calculated fields follow every change.
    RunCalc(physical);
    if (m_disableCount == 0)
        emit RowChanged(m_current);
    else
        m_suppressed = true;
}

void TDataSet::RunCalc(int physical)
{
    // Calls made from within CalcFields do nothing, so a data field written there does not start
    // another calculation.
    if (!m_hasCalculated || m_calcRow >= 0)
        return;
    m_calcRow = physical;
    try {
        CalcFields();
    } catch (...) {
        // m_calcRow is reset on a throw too; otherwise later field writes would keep addressing
        // the calculated row.
        m_calcRow = -1;
        throw;
    }
    m_calcRow = -1;
}

void TDataSet::Post()
{
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        return;
    // BeforePost runs while the state is still Edit or Insert and before the required check, so
    // values it writes count.
    BeforePost();
    const int physical = ActivePhysicalRow();
    // A required data field fails when it is null or, for text, empty; after the throw the row
    // stays in its edit state.
    for (const auto &field : m_fields) {
        if (field->Required() && field->Role() == TFieldRole::Data
            && (field->NullAt(physical) || (field->IsText() && field->TextAt(physical).isEmpty())))
            throw EDatabaseError(QStringLiteral("字段 %1 必须有值").arg(field->DisplayLabel()));
    }
    RunCalc(physical);
    m_editBackup.clear();
    m_beforeInsert = -1;
    ++m_version;
    SetState(TDataSetState::Browse);
    // A posted row that no longer passes the filter leaves the view but stays in m_base.
    if (!Passes(physical)) {
        RemoveFromView(m_current);
        return;
    }
    if (m_disableCount == 0)
        emit RowChanged(m_current);
    else
        m_suppressed = true;
}

void TDataSet::Cancel()
{
    if (m_state == TDataSetState::Edit) {
        const int physical = ActivePhysicalRow();
        // Only data fields are restored from the backup; calculated fields are then recomputed
        // from them.
        for (const auto &field : m_fields) {
            if (field->Role() == TFieldRole::Data)
                field->Store(physical, m_editBackup[size_t(field->Index())]);
        }
        m_editBackup.clear();
        ++m_version;
        RunCalc(physical);
        SetState(TDataSetState::Browse);
        if (m_disableCount == 0)
            emit RowChanged(m_current);
        else
            m_suppressed = true;
    } else if (m_state == TDataSetState::Insert) {
        // The inserted row leaves both lists, while its cells stay in the fields. The row current
        // before the insert is selected again when it is still visible; otherwise the choice of
        // RemoveFromView stands.
        const int previous = m_beforeInsert;
        m_beforeInsert = -1;
        SetState(TDataSetState::Browse);
        m_base.erase(std::find(m_base.begin(), m_base.end(), m_view[size_t(m_current)]));
        RemoveFromView(m_current);
        const auto found = std::find(m_view.begin(), m_view.end(), previous);
        if (found != m_view.end())
            MoveTo(int(found - m_view.begin()));
    }
}

// Takes a visible row out of view; the current row stays at the same place, or on the new
// last row.
void TDataSet::RemoveFromView(int row)
{
    m_view.erase(m_view.begin() + row);
    ++m_version;
    if (m_disableCount == 0)
        emit RowRemoved(row);
    else
        m_suppressed = true;
    // Removing the last of 5 rows while on it (index 4) leaves current at 3. Removing index 2 of 5
    // leaves current at 2, which is now the following row.
    const int current = m_view.empty() ? -1 : qMin(m_current, RecordCount() - 1);
    m_eof = m_view.empty();
    m_bof = current <= 0;
    // -2 equals neither -1 nor any row, so MoveTo treats the new current row as changed and
    // signals it even when its index is the same.
    m_current = -2;
    MoveTo(current);
}

void TDataSet::Delete()
{
    CheckActive();
    // Deleting an unposted insert only cancels it.
    if (m_state == TDataSetState::Insert) {
        Cancel();
        return;
    }
    // An edit in progress is cancelled before the row goes.
    if (m_state == TDataSetState::Edit)
        Cancel();
    if (IsEmpty())
        throw EDatabaseError(QStringLiteral("数据集是空的, 没有可删除的记录"));
    const int physical = m_view[size_t(m_current)];
    // The row's cells stay in the fields; only its place in m_base and in the view goes.
    m_base.erase(std::find(m_base.begin(), m_base.end(), physical));
    RemoveFromView(m_current);
}

void TDataSet::PostEdits()
{
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        Post();
}

void TDataSet::CancelEdits()
{
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        Cancel();
}

void TDataSet::DeleteCurrent()
{
    // Unlike Delete, a closed or empty set is skipped without an error.
    if (Active() && !IsEmpty())
        Delete();
}

void TDataSet::DeleteAll()
{
    if (!Active())
        return;
    CancelEdits();
    if (IsEmpty())
        return;
    // Only the visible rows go, so rows hidden by the filter stay in m_base and reappear when it
    // changes. Sorting a copy allows one binary search per base row.
    std::vector<int> visible = m_view;
    std::sort(visible.begin(), visible.end());
    std::erase_if(m_base, [&](int row) { return std::binary_search(visible.begin(), visible.end(), row); });
    m_view.clear();
    m_current = -1;
    m_bof = m_eof = true;
    ++m_version;
    NotifyReset();
}

QString TDataSet::JoinField(const TField *field, const QString &separator) const
{
    QString result;
    if (!Active())
        return result;
    // Joins the texts of the visible rows in view order: "A" and "B" with ", " give "A, B". A
    // closed set gives an empty string.
    for (size_t row = 0; row < m_view.size(); ++row) {
        if (row > 0)
            result += separator;
        result += field->TextAt(m_view[row]);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Notifications

void TDataSet::NotifyReset()
{
    // While controls are disabled, only a flag records that something changed; one reset follows
    // on EnableControls.
    if (m_disableCount > 0) {
        m_suppressed = true;
        return;
    }
    emit RowsReset();
    // Views also get the current row, since a reset may have moved it.
    emit CurrentMoved(m_current);
}

void TDataSet::NotifyCurrent()
{
    if (m_disableCount > 0) {
        m_suppressed = true;
        return;
    }
    emit CurrentMoved(m_current);
}

void TDataSet::DisableControls()
{
    ++m_disableCount;
}

void TDataSet::EnableControls()
{
    // EnableControls at zero is ignored. Only the call that brings the count back to zero, and
    // only if something was held back, sends StateChanged and a reset: after two disables and a
    // change, the first enable sends nothing and the second sends both.
    if (m_disableCount == 0 || --m_disableCount > 0 || !m_suppressed)
        return;
    m_suppressed = false;
    emit StateChanged();
    NotifyReset();
}
