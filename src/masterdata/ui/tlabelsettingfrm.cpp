/*
 * Builds the caption dialog for one caption group, with one table row per slot. Column 0 holds the
 * slot name, read-only, and column 1 the caption stored under the slot's key, which can be edited.
 * A slot whose key is 0 shows "不可更改" greyed out and cannot be edited. On OK the dialog first ends
 * any open edit, then writes the keyed rows' captions to Settings in one call, tells the user that
 * some changes take effect at the next start, and accepts.
 */
#include "masterdata/ui/tlabelsettingfrm.h"

#include "core/tprompter.h"
#include "core/ui/tzreditdelegate.h"
#include "users/tkeyvalue2.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

// The row count of m_list reads m_slots, which works because m_slots is declared first and so is
// initialised first.
TLabelSettingFrm::TLabelSettingFrm(TCaptions::TGroup group, QWidget *owner)
    : TADlgFrm(owner), m_slots(Captions->Slots(group)), m_list(new QTableWidget(int(m_slots.size()), 2, Body()))
{
    setWindowTitle(QStringLiteral("标签自定义"));
    m_list->setObjectName(QStringLiteral("vleLabels"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("项目"), QStringLiteral("名称")});
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(24);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int row = 0; row < m_slots.size(); ++row) {
        const TCaptions::TSlot &slot = m_slots[row];
        auto *name = new QTableWidgetItem(slot.Name);
        name->setFlags(Qt::ItemIsEnabled);
        name->setBackground(palette().brush(QPalette::Window));
        m_list->setItem(row, 0, name);
        // What the next start will show, so that a second visit in the same run neither shows
        // nor stores back the caption from before the first.
        auto *caption = new QTableWidgetItem(slot.Key ? Settings->GetStr(slot.Key) : QStringLiteral("不可更改"));
        caption->setFlags(slot.Key ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled);
        if (!slot.Key)
            caption->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        m_list->setItem(row, 1, caption);
    }
    m_list->setItemDelegateForColumn(1, new TzrEditDelegate(0, m_list));
    m_list->setColumnWidth(0, 110);
    // Opens on the first caption, so any key starts editing it; with no slots there is no such
    // cell and nothing becomes current.
    m_list->setCurrentCell(0, 1);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    // Example: 10 rows of 24 plus a 24-pixel header give 264, plus 110 gives a height of 374; the
    // height never goes above 520.
    const int rowsHeight = m_list->verticalHeader()->length() + m_list->horizontalHeader()->height();
    resize(340, qMin(rowsHeight + 110, 520));
}

void TLabelSettingFrm::accept()
{
    // A caption still being typed counts: moving off the cell hands it to the list.
    m_list->setCurrentIndex(QModelIndex());
    SaveCaptions();
    ShowInfo(QStringLiteral("部份更改将在下次启动时生效."));
    TADlgFrm::accept();
}

void TLabelSettingFrm::SaveCaptions()
{
    QList<QPair<int, QString>> texts;
    for (int row = 0; row < m_slots.size(); ++row) {
        // Rows with key 0 are the fixed captions and are never written.
        if (m_slots[row].Key)
            texts << qMakePair(m_slots[row].Key, m_list->item(row, 1)->text());
    }
    Settings->SetStrs(texts);
}
