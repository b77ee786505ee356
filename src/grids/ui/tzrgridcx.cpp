/*
 * Implements the card and master-data grid on top of TzrCustomGrid. The constructor fixes the row
 * and title heights, sets up a narrow numbered row header, and repaints its disabled corner button
 * through eventFilter. Model and view signals are relayed as the grid's own signals: click, double
 * click, selection change, and Ctrl+Enter for a cell's edit button. BatchProcChanged switches
 * between single and extended selection depending on whether a batch procedure is set.
 */
#include "grids/ui/tzrgridcx.h"

#include "core/tdataset.h"
#include "core/tprompter.h"
#include "core/trightscheck.h"
#include "grids/ui/tdatasetmodel.h"
#include "grids/ui/tgridheader.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>

TzrGridcx::TzrGridcx(QWidget *parent) : TzrCustomGrid(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Titles do not respond to clicks, so this grid offers no title sorting.
    Header()->setSectionsClickable(false);
    // Cells and titles as high as their text.
    const int lineHeight = fontMetrics().height() + 6;
    Header()->SetLevelHeight(lineHeight);
    SetRowHeight(lineHeight);

    QHeaderView *rows = verticalHeader();
    rows->setFixedWidth(30);
    rows->setDefaultAlignment(Qt::AlignCenter);
    rows->setSectionsClickable(false);
    QFont bold = rows->font();
    bold.setBold(true);
    // The model draws the current row in the row header's font made bold.
    Model()->SetCurrentRowFont(bold);
    setCornerButtonEnabled(false);
    // The filter lets eventFilter paint over this button.
    if (auto *corner = findChild<QAbstractButton *>())
        corner->installEventFilter(this);

    // After new rows the current row has been set again when there is one.
    connect(Model(), &QAbstractItemModel::modelReset, this, [this] {
        // Only the case without a current row is reported here. When a current row exists,
        // currentRowChanged emits SelectChanged(true).
        if (!currentIndex().isValid())
            emit SelectChanged(false);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // DblClick comes first, then CellDblClick with the clicked column's field.
        emit DblClick();
        emit CellDblClick(Column(index.column()).Field);
    });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { emit CellClick(Column(index.column()).Field); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit SelectChanged(current.isValid()); });
}

int TzrGridcx::RowCount() const
{
    return Model()->rowCount();
}

int TzrGridcx::SelectedCount() const
{
    // Counts rows selected as whole rows.
    return int(selectionModel()->selectedRows().size());
}

QString TzrGridcx::NoDataSetMessage() const
{
    return QStringLiteral("系统错误: 没有为TzrGridcx.DataSource指定DataSet对象,请与作者联系!");
}

// The card grid's column dialog carries no title.
QString TzrGridcx::PickColumnsTitle() const
{
    return QString();
}

QString TzrGridcx::ExportDoneQuestion() const
{
    // Without an open data set the message reports 0 records.
    const int rows = DataSet() && DataSet()->Active() ? DataSet()->RecordCount() : 0;
    return QStringLiteral("\r\n导出成功, 共 %1 条记录,是否现在就打开?    ").arg(rows);
}

QString TzrGridcx::NoBatchProcMessage() const
{
    return QStringLiteral("没有指定BatchUpdate更新过程, 操作被取消.");
}

void TzrGridcx::BatchProcChanged()
{
    // Screens that store several rows at once let the operator pick them.
    const bool batch = bool(BatchProc());
    // When the batch procedure is removed, an extended selection shrinks back to the current row
    // alone.
    setSelectionMode(batch ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (!batch && currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TzrGridcx::BatchUpdated(TField &field)
{
    emit EditChanged(&field);
}

void TzrGridcx::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad modifier is masked out, so keypad Enter also counts. Ctrl+Shift+Enter does not
    // match and goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && currentIndex().isValid()) {
        emit EditButtonClick(Column(currentIndex().column()).Field);
        event->accept();
        return;
    }
    TzrCustomGrid::keyPressEvent(event);
}

void TzrGridcx::SaveLayoutClick()
{
    TRightsCheck::Require(TRightsCheck::ColumnStyleSave);
    // Unlike the list grid, the message is shown only when SaveLayout reports success.
    if (SaveLayout(Tag()))
        ShowInfo(QStringLiteral("列样式保存成功."));
}

// The corner above the row numbers reads "NO".
bool TzrGridcx::eventFilter(QObject *watched, QEvent *event)
{
    auto *corner = qobject_cast<QAbstractButton *>(watched);
    // Other objects and other events go to the base class unchanged.
    if (!corner || event->type() != QEvent::Paint)
        return TzrCustomGrid::eventFilter(watched, event);
    QPainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.text = QStringLiteral("NO");
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    // Drawn as a title, not as the disabled button it is.
    option.state |= QStyle::State_Raised | QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Active);
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    // Returning true skips the button's own painting.
    return true;
}
