/*
 * Implements the list grid on top of TzrCustomGrid, adding multi-column title sorting, an optional
 * footer of column sums, and its own key handling. Column rebuilds pass through PrepareColumns,
 * which reapplies the read-only and footer-sum settings kept by lower-case field name and drops
 * every sort mark. The footer caches its sums in mutable members. Model notifications only mark
 * the cache stale, and FooterText recounts every summed column on its next call. TitleClick keeps
 * m_sortMarked in marking order and builds the data set's sort text from it.
 */
#include "grids/ui/tzrdbgrid.h"

#include "core/tdataset.h"
#include "core/tdisplayformat.h"
#include "core/tprompter.h"
#include "core/trightscheck.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/twaitcursor.h"
#include "grids/ui/tdatasetmodel.h"
#include "grids/ui/tgridfooter.h"
#include "grids/ui/tgridheader.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

TzrDBGrid::TzrDBGrid(QWidget *parent) : TzrCustomGrid(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->hide();
    // Title row 20 pixels and data rows 16, unless the font needs more.
    Header()->SetLevelHeight(qMax(20, fontMetrics().height() + 6));
    SetRowHeight(qMax(16, fontMetrics().height() + 2));
    // A title click reaches TitleClick through TCommandRunner::Run, with the grid passed along as
    // the second argument.
    connect(Header(), &QHeaderView::sectionClicked, this,
            [this](int section) { TCommandRunner::Run([&] { TitleClick(section); }, this); });
}

void TzrDBGrid::SetLayoutId(int key)
{
    // The key is stored before loading, so a later SaveLayoutClick writes back under the same key
    // that was loaded.
    m_layoutId = key;
    LoadLayout(key);
}

QString TzrDBGrid::NoDataSetMessage() const
{
    return QStringLiteral("系统错误: 没有为DBGrid.DataSource指定DataSet对象,请与作者联系!");
}

QString TzrDBGrid::PickColumnsTitle() const
{
    return QStringLiteral("列选择");
}

QString TzrDBGrid::ExportDoneQuestion() const
{
    return QStringLiteral("\r\n导出成功,是否现在就打开?    ");
}

bool TzrDBGrid::CheckBatchDataSet() const
{
    if (!DataSet()) {
        ShowInfo(QStringLiteral("没有指定数据集DataSet, 操作被取消."));
        return false;
    }
    return CheckDataSet();
}

QString TzrDBGrid::NoBatchProcMessage() const
{
    return QStringLiteral("没有指定更新过程BatchProc, 操作被取消.");
}

void TzrDBGrid::SaveLayoutClick()
{
    // The rights check comes before anything is written. With no layout key (0 or below) the tag
    // is used instead: m_layoutId 0 and Tag 12 saves under 12.
    TRightsCheck::Require(TRightsCheck::ColumnStyleSave);
    SaveLayout(m_layoutId > 0 ? m_layoutId : Tag());
    // The message does not depend on SaveLayout's result.
    ShowInfo(QStringLiteral("列样式保存成功."));
}

// ---------------------------------------------------------------------------------------------
// Columns

void TzrDBGrid::PrepareColumns(std::vector<TGridColumn> &columns)
{
    // Lookups are by lower-case name, so settings made for "Qty" also apply to a rebuilt column
    // named "QTY". A field with no stored read-only flag keeps the column's own flag.
    for (TGridColumn &column : columns) {
        const QString key = column.FieldName.toLower();
        column.ReadOnly = m_readOnlyFields.value(key, column.ReadOnly);
        column.FooterSum = m_footerSumFields.contains(key);
    }
    // New columns carry no sort marks.
    m_sortMarked.clear();
}

bool TzrDBGrid::SetColumnReadOnly(const QString &fieldName, bool readOnly)
{
    const int column = FindColumn(fieldName);
    if (column < 0)
        return false;
    // The flag is remembered so that PrepareColumns applies it again after the next rebuild.
    m_readOnlyFields.insert(fieldName.toLower(), readOnly);
    TGridColumn value = Column(column);
    value.ReadOnly = readOnly;
    UpdateColumn(column, value);
    return true;
}

void TzrDBGrid::SetFooterSum(const QString &fieldName)
{
    const int column = FindColumn(fieldName);
    if (column < 0)
        return;
    m_footerSumFields.insert(fieldName.toLower());
    TGridColumn value = Column(column);
    value.FooterSum = true;
    UpdateColumn(column, value);
    // ShowFooter does nothing when the footer already exists, so repeated calls add only one
    // footer. The stale flag makes the next draw recount with the new column included.
    ShowFooter();
    m_footerStale = true;
}

// ---------------------------------------------------------------------------------------------
// Footer

void TzrDBGrid::ShowFooter()
{
    if (m_footer)
        return;
    m_footer = new TGridFooter(Header(), [this](int column) { return FooterText(column); }, this);
    // Each of these model signals only flags the cache and repaints. The recount itself happens in
    // FooterText.
    auto stale = [this] {
        m_footerStale = true;
        m_footer->update();
    };
    connect(Model(), &QAbstractItemModel::modelReset, m_footer, stale);
    connect(Model(), &QAbstractItemModel::rowsInserted, m_footer, stale);
    connect(Model(), &QAbstractItemModel::rowsRemoved, m_footer, stale);
    connect(Model(), &QAbstractItemModel::dataChanged, m_footer, stale);
    connect(Model(), &QAbstractItemModel::headerDataChanged, m_footer, stale);
    // Horizontal scrolling repaints the footer so its cells stay under their columns.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    m_footer->show();
    // Reserves the footer's strip below the viewport and places the footer in it.
    updateGeometries();
}

// Sums are counted when the footer is drawn after a change, not at every change: posting a
// line of a long list then costs one pass, not one per notification. They are shown with the
// field's format as it is when drawn, the same text a report prints for the column's sum.
QString TzrDBGrid::FooterText(int column) const
{
    if (m_footerStale) {
        // Columns that are not summed stay nullopt and show empty text.
        m_footerSums.assign(size_t(ColumnCount()), std::nullopt);
        const int rows = Model()->rowCount();
        for (int c = 0; c < ColumnCount(); ++c) {
            const TGridColumn &value = Column(c);
            if (!value.FooterSum || !value.Field)
                continue;
            double sum = 0;
            for (int row = 0; row < rows; ++row)
                sum += value.Field->ValueAt(row).toDouble();
            m_footerSums[size_t(c)] = sum;
        }
        m_footerStale = false;
    }
    // An out-of-range column, or one without a sum, gives an empty string.
    if (column < 0 || size_t(column) >= m_footerSums.size() || !m_footerSums[size_t(column)])
        return QString();
    return TDisplayFormat::Apply(*m_footerSums[size_t(column)], Column(column).Field->DisplayFormat());
}

void TzrDBGrid::updateGeometries()
{
    TzrCustomGrid::updateGeometries();
    if (!m_footer)
        return;
    // The footer is two pixels taller than a data row: a 16-pixel row gives an 18-pixel footer.
    const int height = verticalHeader()->defaultSectionSize() + 2;
    QMargins margins = viewportMargins();
    // The margin is reset only when it differs, so a repeated call leaves the viewport as it is.
    if (margins.bottom() != height) {
        margins.setBottom(height);
        setViewportMargins(margins);
    }
    const QRect area = viewport()->geometry();
    // QRect's bottom() is the last pixel inside the rectangle, so +1 starts the footer just under
    // the viewport.
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
}

// ---------------------------------------------------------------------------------------------
// Title sort

void TzrDBGrid::TitleClick(int column)
{
    TDataSet *dataSet = DataSet();
    // Clicks are ignored without an open data set or on a column outside the range.
    if (!dataSet || !dataSet->Active() || column < 0 || column >= ColumnCount())
        return;
    TGridColumn value = Column(column);
    // Calculated fields have no title button.
    if (!value.Field || value.Field->IsCalculated())
        return;
    // The mark cycles None → Ascending → Descending → None.
    value.SortMark = value.SortMark == TSortMark::None        ? TSortMark::Ascending
                     : value.SortMark == TSortMark::Ascending ? TSortMark::Descending
                                                              : TSortMark::None;
    UpdateColumn(column, value);
    // A field is appended when it first gets a mark and removed when its mark returns to None.
    // This keeps the fields in the order they were first marked.
    if (value.SortMark == TSortMark::None)
        m_sortMarked.removeAll(value.FieldName);
    else if (!m_sortMarked.contains(value.FieldName))
        m_sortMarked << value.FieldName;

    QString sort;
    for (const QString &name : std::as_const(m_sortMarked)) {
        const TGridColumn &marked = Column(FindColumn(name));
        // A lookup column sorts by its key field, since the shown text is not a field of the data
        // set.
        const TField *field = marked.Field->IsLookup() ? marked.Field->KeyField() : marked.Field;
        sort += field->FieldName() + (marked.SortMark == TSortMark::Descending ? QLatin1String(" DESC , ") : QLatin1String(", "));
    }
    // Drops the trailing ", ". For example, A ascending then B descending builds "A, B DESC , ",
    // which becomes "A, B DESC ". With no marks the sort text is empty.
    sort.chop(2);
    // Text is sorted in pinyin order: a long list takes a moment.
    TWaitCursor wait;
    dataSet->SetSort(sort);
}

// ---------------------------------------------------------------------------------------------
// Keys

int TzrDBGrid::NeighbourColumn(int column, int step) const
{
    // Hidden columns are skipped. From column 2 with step -1, with column 1 hidden and column 0
    // shown, the result is 0. If no shown column exists in that direction, the result is -1.
    for (int c = column + step; c >= 0 && c < ColumnCount(); c += step) {
        if (Column(c).Visible)
            return c;
    }
    return -1;
}

bool TzrDBGrid::HandleKey(QKeyEvent *event)
{
    TDataSet *dataSet = DataSet();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int column = NeighbourColumn(CurrentColumn(), event->key() == Qt::Key_Left ? -1 : 1);
        if (column >= 0)
            SetCurrentColumn(column);
        // The key is consumed even at the first or last column, so it never reaches the window.
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and Down move the data set's record rather than the view's index. Both keys are
        // consumed even without an open data set.
        if (dataSet && dataSet->Active()) {
            TCommandRunner::Run([&] { event->key() == Qt::Key_Up ? dataSet->Prior() : dataSet->Next(); }, this);
        }
        return true;
    default:
        return false;
    }
}

void TzrDBGrid::keyPressEvent(QKeyEvent *event)
{
    // Keys the grid does not use go on to the window (a dialog's default button, say).
    event->setAccepted(HandleKey(event));
    emit KeyDown(event);
}
