/*
 * Builds the column dialog from the grid's columns and writes its marks back as column visibility
 * on accept. Each row holds a caption and a mark, and a click toggles the mark through ToggleMark.
 * The grid is untouched until accept, so cancelling leaves every column as it was.
 */
#include "grids/ui/txvisiblefrm.h"

#include "grids/ui/tzrcustomgrid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Mark = QStringLiteral("√");

} // namespace

TxVisibleFrm::TxVisibleFrm(TzrCustomGrid *grid)
    : TBaseDlgFrm(grid, CentreOnOwner), m_grid(grid), m_list(new QTreeWidget(Body())),
      m_ok(AddButton(QStringLiteral("确定(&Y)"), [this] { accept(); })),
      m_cancel(AddButton(QStringLiteral("取消(&Q)"), [this] { reject(); }))
{
    setObjectName(QStringLiteral("xVisibleFrm"));
    setWindowTitle(grid->PickColumnsTitle());
    SetOkButton(m_ok);
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The first column stretches and the mark column stays 32 pixels wide, so resizing the dialog
    // only widens the captions.
    m_list->header()->resizeSection(1, 32);
    for (int column = 0; column < grid->ColumnCount(); ++column) {
        const TGridColumn &value = grid->Column(column);
        // Row i stands for grid column i, which accept relies on when it writes visibility back by
        // index.
        auto *row = new QTreeWidgetItem(m_list, {value.Caption, value.Visible ? Mark : QString()});
        row->setTextAlignment(1, Qt::AlignCenter);
    }
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *row) { ToggleMark(m_list->indexOfTopLevelItem(row)); });
    resize(260, 360);
}

void TxVisibleFrm::ToggleMark(int row)
{
    // topLevelItem gives null for a row out of range, so a bad index changes nothing.
    QTreeWidgetItem *entry = m_list->topLevelItem(row);
    if (entry)
        entry->setText(1, entry->text(1) == Mark ? QString() : Mark);
}

void TxVisibleFrm::accept()
{
    // New fields announced while the dialog was open rebuild the columns; rows past them are moot.
    const int rows = qMin(m_list->topLevelItemCount(), m_grid->ColumnCount());
    // A column ends up shown exactly when its row's second text equals Mark.
    for (int row = 0; row < rows; ++row)
        m_grid->SetColumnVisible(row, m_list->topLevelItem(row)->text(1) == Mark);
    TBaseDlgFrm::accept();
}
