/*
 * A dialog that searches a bill list by date range, code, sign and, optionally, type, shows the
 * results in a grid and opens the chosen bill. The filter widgets are read only when the search
 * button is pressed: SearchClick copies them into the list's search record between Edit and Post
 * and reruns Search. ResetClick clears both the record and the widgets without searching.
 */
#include "documents/ui/tbillfinderfrm.h"

#include "core/ui/tcommandrunner.h"
#include "core/ui/tzrcombobox.h"
#include "core/ui/tzrdatetimepicker.h"
#include "core/ui/tzredit.h"
#include "documents/tbilllist.h"
#include "documents/tmaterialsinwhere.h"
#include "grids/ui/tzrdbgrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TzrComboBox *Choice(const QList<QPair<QString, int>> &items, QWidget *parent)
{
    // Items carry their Id as data, and no entry is selected at first, so Chosen answers null
    // until the user picks one.
    auto *box = new TzrComboBox(parent);
    box->setEditable(false);
    for (const auto &[text, id] : items)
        box->addItem(text, id);
    box->setCurrentIndex(-1);
    return box;
}

QVariant Chosen(const TzrComboBox *box)
{
    return box->currentIndex() < 0 ? QVariant() : box->currentData();
}

} // namespace

// The type box exists only when types are given. Its filter assumes the list's search record is a
// TMaterialsInWhere, since SearchClick casts it without checking.
TBillFinderFrm::TBillFinderFrm(TBillList *list, int layoutKey, const QList<QPair<QString, int>> &signs,
                               const QList<QPair<QString, int>> &types, QWidget *owner)
    : TBaseDlgFrm(owner, CentreOnOwner),
      m_list(list),
      m_dateFrom(new TzrDateTimePicker(Body())),
      m_dateTo(new TzrDateTimePicker(Body())),
      m_code(new TzrEdit(Body())),
      m_sign(Choice(signs, Body())),
      m_grid(new TzrDBGrid(Body()))
{
    setWindowTitle(QStringLiteral("入库查找"));
    // Reparenting makes the dialog own the list, so Qt deletes the list along with the dialog.
    m_list->setParent(this);
    for (TzrDateTimePicker *date : {m_dateFrom, m_dateTo}) {
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->SetShowCheckbox(true);
    }
    m_code->SetCharLimit(20);

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("日期"), Body()), 0, 0);
    filters->addWidget(m_dateFrom, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("至"), Body()), 0, 2);
    filters->addWidget(m_dateTo, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("单号"), Body()), 1, 0);
    filters->addWidget(m_code, 1, 1);
    int column = 2;
    // With types, the type box takes columns 2-3 and the sign box 4-5; without them, the sign box
    // takes 2-3. The column after the last one stretches.
    if (!types.isEmpty()) {
        m_type = Choice(types, Body());
        filters->addWidget(new QLabel(QStringLiteral("类型"), Body()), 1, column++);
        filters->addWidget(m_type, 1, column++);
    }
    filters->addWidget(new QLabel(QStringLiteral("类型"), Body()), 1, column++);
    filters->addWidget(m_sign, 1, column++);
    filters->setColumnStretch(column, 1);

    m_grid->setObjectName(QStringLiteral("FinderGrid"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->SetTag(layoutKey);
    // The list is searched once, with whatever its record holds, before the grid is attached; the
    // ResetClick below clears the filters but does not search again.
    m_list->Search();
    m_grid->SetDataSet(m_list);
    m_grid->SetLayoutId(layoutKey);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filters);
    layout->addWidget(m_grid, 1);

    AddButton(QStringLiteral("查询"), [this] { SearchClick(); })->setObjectName(QStringLiteral("btnSearch"));
    AddButton(QStringLiteral("重置"), [this] { ResetClick(); })->setObjectName(QStringLiteral("btnReset"));
    m_open = AddButton(QStringLiteral("打开"), [this] { OpenClick(); });
    m_open->setObjectName(QStringLiteral("btnOpen"));
    TCommandRunner::Connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { OpenClick(); });
    ResetClick();
    resize(760, 440);
}

void TBillFinderFrm::SearchClick()
{
    TBillWhere *where = m_list->Where();
    where->Edit();
    where->BizDate1Fld()->SetAsVariant(m_dateFrom->AsDate());
    where->BizDate2Fld()->SetAsVariant(m_dateTo->AsDate());
    where->CodeFld()->SetAsString(m_code->text().trimmed());
    where->SignIdFld()->SetAsVariant(Chosen(m_sign));
    if (m_type)
        static_cast<TMaterialsInWhere *>(where)->TypeIdFld()->SetAsVariant(Chosen(m_type));
    where->Post();
    m_list->Search();
}

void TBillFinderFrm::ResetClick()
{
    m_list->Where()->Reset();
    m_dateFrom->SetAsDate(QVariant());
    m_dateTo->SetAsDate(QVariant());
    m_code->clear();
    m_sign->setCurrentIndex(-1);
    if (m_type)
        m_type->setCurrentIndex(-1);
}

void TBillFinderFrm::OpenClick()
{
    // Opening needs an active, non-empty list. The Id comes from the list's current row, whether
    // the open is reached by the button or by a double click.
    if (!m_list->Active() || m_list->IsEmpty())
        return;
    Open(m_list->IdFld()->AsInteger());
}
