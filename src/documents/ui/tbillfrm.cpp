/*
 * Runs the shared editor for one document at a time through four states: new, edit, browse and
 * closed. Commands on the tool bar, the line buttons and the keys go through the Click methods,
 * and each of them checks the state first. They then call the kind's virtual operations on its
 * record and end in ShowDocument, ShowClosed or MarkEdited. UpdateCommands is the one place that
 * derives, from the state and the audit mark, what is enabled, editable and shown in the status
 * bar and title. m_previousId links NewClick and CopyClick to CancelClick, and m_showing stops the
 * boxes being filled from counting as edits.
 */
#include "documents/ui/tbillfrm.h"

#include "core/tprompter.h"
#include "core/ui/tapplication.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "core/ui/tzrcombobox.h"
#include "core/ui/tzrdatetimepicker.h"
#include "core/ui/tzredit.h"
#include "documents/tbilllineset.h"
#include "documents/tbillworkflow.h"
#include "grids/ui/tzrbillgrid.h"
#include "grids/ui/tzrpopupmenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// %1 takes the Id that could not be loaded, so OpenBill(42) shows the text with 42 in the
// brackets.
const QString NotFound = QStringLiteral("对不起,找不到单据(%1),请刷新检查.");

// A null value gives an empty text instead of a formatted invalid time, so a document that was
// never audited shows a blank audit time.
QString TimeText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

TBillFrm::TBillFrm(const QString &kind, const QList<QPair<QString, int>> &signs, int layoutKey, QWidget *owner)
    : TWinFrm(owner),
      m_kind(kind),
      m_toolBar(new QToolBar(this)),
      m_headerLayout(nullptr),
      m_date(new TzrDateTimePicker(this)),
      m_sign(new TzrComboBox(this)),
      m_notes(new TzrEdit(this)),
      m_code(new QLabel(this)),
      m_grid(new TzrBillGrid(this)),
      m_addLine(new QPushButton(QStringLiteral("添加明细"), this)),
      m_deleteLine(new QPushButton(QStringLiteral("删除明细"), this)),
      m_menu(new QPushButton(QStringLiteral("菜单 ▼"), this))
{
    // The offset from the main window's top-left corner is 20 to the right and 50 down.
    resize(900, 560);
    // Below and right of the main window's corner, so that several editors stay apart from it.
    if (QWidget *mainForm = TApplication::MainForm())
        move(mainForm->geometry().topLeft() + QPoint(20, 50));

    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    // Commands built with a null member pointer are wired by hand: help and save do not fit the
    // void member-function form, since SaveClick returns bool.
    QAction *help = AddCommand(QStringLiteral("帮助"), QStringLiteral("help"), nullptr);
    TCommandRunner::Connect(help, &QAction::triggered, this, [this] { ShowHelp(); });
    // Nothing to set up yet: the button is there, unavailable.
    AddCommand(QStringLiteral("设置"), QStringLiteral("settings"), nullptr)->setEnabled(false);
    m_toolBar->addSeparator();
    AddCommand(QStringLiteral("删除"), QString(), &TBillFrm::DeleteClick);
    AddCommand(QStringLiteral("复制"), QString(), &TBillFrm::CopyClick);
    AddCommand(QStringLiteral("新建"), QString(), &TBillFrm::NewClick);
    AddCommand(QStringLiteral("取消"), QString(), &TBillFrm::CancelClick);
    QAction *save = AddCommand(QStringLiteral("保存"), QString(), nullptr);
    TCommandRunner::Connect(save, &QAction::triggered, this, [this] { SaveClick(); });
    AddCommand(QStringLiteral("审核"), QString(), &TBillFrm::AuditClick);
    m_toolBar->addSeparator();
    AddCommand(QStringLiteral("打印"), QStringLiteral("report_print"), &TBillFrm::PrintClick);
    AddCommand(QStringLiteral("查找"), QString(), &TBillFrm::FindClick);
    AddCommand(QStringLiteral("上一单"), QStringLiteral("report_prior"), &TBillFrm::PriorClick);
    AddCommand(QStringLiteral("下一单"), QStringLiteral("report_next"), &TBillFrm::NextClick);
    m_toolBar->addSeparator();
    // Exit is connected directly to close(), so the unsaved-changes question comes from closeEvent
    // and not from the command runner.
    QAction *exit = AddCommand(QStringLiteral("退出"), QStringLiteral("exit"), nullptr);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    auto *header = new QGroupBox(this);
    m_headerLayout = new QGridLayout(header);
    m_date->setObjectName(QStringLiteral("edtBizDate"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->SetShowCheckbox(true);
    m_sign->setObjectName(QStringLiteral("cbxSign"));
    m_sign->setEditable(false);
    // Each pair is the shown text and its SignId, stored as item data, so ShowDocument and
    // ReadHeader map between an Id and an index with findData and currentData.
    for (const auto &[text, signId] : signs)
        m_sign->addItem(text, signId);
    m_notes->setObjectName(QStringLiteral("edtNotes"));
    m_notes->SetCharLimit(50);
    m_code->setObjectName(QStringLiteral("lblCode"));
    QFont codeFont = m_code->font();
    codeFont.setBold(true);
    m_code->setFont(codeFont);
    m_code->setMinimumWidth(110);
    m_headerLayout->addWidget(new QLabel(QStringLiteral("日期"), header), 0, 0);
    m_headerLayout->addWidget(m_date, 0, 1);
    m_headerLayout->addWidget(new QLabel(QStringLiteral("方向"), header), 0, 2);
    m_headerLayout->addWidget(m_sign, 0, 3);
    // Columns 4 to 7 of row 0 are left for a kind's own boxes; the stretch on column 7 pushes the
    // number label to the right edge.
    m_headerLayout->addWidget(new QLabel(QStringLiteral("NO."), header), 0, 8, Qt::AlignRight);
    m_headerLayout->addWidget(m_code, 0, 9);
    m_headerLayout->addWidget(new QLabel(QStringLiteral("备注"), header), 2, 0);
    // The remark spans columns 1 to 9; row 1 stays empty for the kinds.
    m_headerLayout->addWidget(m_notes, 2, 1, 1, 9);
    m_headerLayout->setColumnStretch(7, 1);

    m_grid->setObjectName(QStringLiteral("BillGrid"));
    // The layout key is parked in the grid's tag until SetUpGrid applies it as the layout Id.
    m_grid->SetTag(layoutKey);
    m_addLine->setObjectName(QStringLiteral("btnAddLine"));
    m_deleteLine->setObjectName(QStringLiteral("btnDeleteLine"));
    auto *panel = new QVBoxLayout;
    panel->addWidget(m_addLine);
    panel->addWidget(m_deleteLine);
    panel->addWidget(m_menu);
    panel->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(panel);

    auto *statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    // The order of these captions is the order of the values array in UpdateCommands, which fills
    // the labels by index.
    for (const QString &caption : {QStringLiteral("状态:"), QStringLiteral("制单人:"), QStringLiteral("制单时间:"),
                                   QStringLiteral("审核人:"), QStringLiteral("审核时间:")}) {
        auto *value = new QLabel(statusBar);
        // Captions longer than four characters get a wider value label, so "制单时间:" (5 characters)
        // gets 130, while "制单人:" (4) and "状态:" (3) get 60.
        value->setMinimumWidth(caption.size() > 4 ? 130 : 60);
        statusBar->addWidget(new QLabel(caption, statusBar));
        statusBar->addWidget(value);
        m_status << qMakePair(caption, value);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_toolBar);
    layout->addWidget(header);
    layout->addLayout(body, 1);
    layout->addWidget(statusBar);

    TCommandRunner::Connect(m_addLine, &QPushButton::clicked, this, [this] { AddLineClick(); });
    TCommandRunner::Connect(m_deleteLine, &QPushButton::clicked, this, [this] { DeleteLineClick(); });
    TCommandRunner::Connect(m_menu, &QPushButton::clicked, this, [this] { m_grid->PopupButtonClick(m_menu); });
    // The grid's popup menu gets its own actions with the same captions, placed at positions 0 and
    // 1 with a separator at 2; they run the same guarded Click methods.
    auto *addLineItem = new QAction(m_addLine->text(), this);
    auto *deleteLineItem = new QAction(m_deleteLine->text(), this);
    TzrPopupMenu::AddActionItem(m_grid->PopupMenuZr(), addLineItem, 0);
    TzrPopupMenu::AddActionItem(m_grid->PopupMenuZr(), deleteLineItem, 1);
    TzrPopupMenu::AddSeparator(m_grid->PopupMenuZr(), 2);
    TCommandRunner::Connect(addLineItem, &QAction::triggered, this, [this] { AddLineClick(); });
    TCommandRunner::Connect(deleteLineItem, &QAction::triggered, this, [this] { DeleteLineClick(); });

    // These box signals also fire when ShowDocument fills the boxes; MarkEdited ignores them while
    // m_showing is set.
    const auto edited = [this] { MarkEdited(); };
    connect(m_date, &QDateTimeEdit::dateTimeChanged, this, edited);
    connect(m_sign, &QComboBox::currentIndexChanged, this, edited);
    connect(m_notes, &QLineEdit::textEdited, this, edited);
}

// Every command is added to m_actions, so Action can find it by caption; a non-null member pointer
// is run through the command runner when the action triggers.
QAction *TBillFrm::AddCommand(const QString &caption, const QString &icon, void (TBillFrm::*command)())
{
    auto *action = new QAction(TIcons::Icon(icon), caption, this);
    m_toolBar->addAction(action);
    m_actions << action;
    if (command)
        TCommandRunner::Connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    return action;
}

// Lines() is virtual, so this has to run after the subclass has built its line set; it ends in the
// closed state with the commands set.
void TBillFrm::SetUpGrid(const QStringList &readOnlyFields, const QString &footerSumField)
{
    m_grid->SetDataSet(Lines());
    m_grid->SetLayoutId(m_grid->Tag());
    for (const QString &field : readOnlyFields)
        m_grid->SetColumnReadOnly(field, true);
    if (!footerSumField.isEmpty())
        m_grid->SetFooterSum(footerSumField);
    TBillLineSet *lines = Lines();
    // Only a move of the line set into a non-browse state (an edit or insert starting) counts as a
    // change; the return to browse after a post does not.
    const auto edited = [this, lines] {
        if (lines->State() != TDataSetState::Browse)
            MarkEdited();
    };
    connect(lines, &TDataSet::StateChanged, this, edited);
    connect(lines, &TDataSet::RowInserted, this, [this] { MarkEdited(); });
    connect(lines, &TDataSet::RowRemoved, this, [this] { MarkEdited(); });
    ShowClosed();
}

// Master() is non-const, hence the cast; the closed state never counts as audited, whatever the
// cleared record holds.
bool TBillFrm::Checked() const
{
    return m_state != bsClose && !const_cast<TBillFrm *>(this)->Master().Checkman.isEmpty();
}

QString TBillFrm::Code() const
{
    return m_state == bsClose ? QString() : const_cast<TBillFrm *>(this)->Master().Code;
}

QAction *TBillFrm::Action(const QString &caption) const
{
    for (QAction *action : m_actions) {
        // The text is checked first and then the action's data, so "审核" is still found after
        // UpdateCommands has renamed it "反审".
        if (action->text() == caption || action->data().toString() == caption)
            return action;
    }
    return nullptr;
}

QString TBillFrm::StatusText(const QString &caption) const
{
    for (const auto &[name, label] : m_status) {
        if (name == caption)
            return label->text();
    }
    return QString();
}

QString TBillFrm::StateName(TBillState state) const
{
    // Indexed by the enum's values in declaration order: bsNew 0, bsEdit 1, bsBrowse 2, bsClose 3.
    static const QString names[] = {QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("浏览"),
                                    QStringLiteral("关闭")};
    return names[state];
}

void TBillFrm::ShowDocument(TBillState state)
{
    // m_showing is raised before the boxes are filled, so their change signals do not turn the
    // document into an edit; it is cleared before UpdateCommands.
    m_showing = true;
    m_state = state;
    const RBillMaster &bill = Master();
    m_date->SetAsDate(bill.BizDate.isNull() ? QVariant() : QVariant(bill.BizDate.toDateTime().date()));
    // A SignId that is not among the items gives index -1, which leaves the direction box empty.
    m_sign->setCurrentIndex(m_sign->findData(bill.SignId));
    m_notes->setText(bill.Notes);
    m_code->setText(bill.Code);
    ShowKindHeader();
    ShowLines();
    m_showing = false;
    UpdateCommands();
}

void TBillFrm::ShowClosed()
{
    // The record is cleared first, then shown as closed; the date and direction are emptied
    // explicitly afterwards, and their signals do nothing because MarkEdited ignores the closed
    // state.
    ClearDocument();
    ShowDocument(bsClose);
    m_date->SetAsDate(QVariant());
    m_sign->setCurrentIndex(-1);
}

void TBillFrm::MarkEdited()
{
    // Only a browsed, unaudited document becomes an edit; a new one is already editing, and an
    // audited one stays read-only.
    if (m_showing || m_state != bsBrowse || Checked())
        return;
    m_state = bsEdit;
    UpdateCommands();
}

void TBillFrm::UpdateCommands()
{
    const bool editing = m_state == bsNew || m_state == bsEdit;
    const bool browsing = m_state == bsBrowse;
    const bool checked = Checked();
    // Editable covers new, edit and browse when the document is not audited, so a browsed document
    // can be typed into and turns into an edit through MarkEdited.
    const bool editable = (editing || browsing) && !checked;
    Action(QStringLiteral("保存"))->setEnabled(editing);
    Action(QStringLiteral("取消"))->setEnabled(editing);
    Action(QStringLiteral("复制"))->setEnabled(browsing);
    Action(QStringLiteral("删除"))->setEnabled(browsing && !checked);
    QAction *audit = Action(QStringLiteral("审核"));
    audit->setEnabled(browsing);
    // The data keeps the fixed caption for Action, because the text may read "反审" for an audited
    // document when the kind asks for it.
    audit->setData(QStringLiteral("审核"));
    audit->setText(AuditCaptionToggles() && checked ? QStringLiteral("反审") : QStringLiteral("审核"));
    Action(QStringLiteral("打印"))->setEnabled(browsing);
    for (const char *caption : {"新建", "查找", "上一单", "下一单"})
        Action(QString::fromUtf8(caption))->setEnabled(!editing);
    m_date->setEnabled(editable);
    m_sign->setEnabled(editable);
    m_notes->setReadOnly(!editable);
    EnableKindHeader(editable);
    m_addLine->setEnabled(editable);
    m_deleteLine->setEnabled(editable);
    // While not editable, no trigger lets a cell editor open, which keeps an audited or closed
    // document's lines read-only.
    m_grid->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);

    const RBillMaster &bill = Master();
    const bool shown = m_state != bsClose;
    // In the closed state every value but the state text is blank, so nothing is left over from a
    // cleared record.
    const QString values[] = {StateText(), shown ? bill.Billman : QString(), shown ? TimeText(bill.BillTime) : QString(),
                              shown ? bill.Checkman : QString(), shown ? TimeText(bill.CheckTime) : QString()};
    for (int i = 0; i < m_status.size(); ++i)
        m_status[i].second->setText(values[i]);
    const QString code = Code();
    // With kind "K", browse state and number "A01" the title reads "K - 浏览 - A01"; without a
    // number the last part is left out.
    setWindowTitle(code.isEmpty() ? QStringLiteral("%1 - %2").arg(m_kind, StateText())
                                  : QStringLiteral("%1 - %2 - %3").arg(m_kind, StateText(), code));
}

bool TBillFrm::OpenBill(int id)
{
    // A failed load leaves the state and the boxes as they were, and only shows the message.
    if (!LoadDocument(id)) {
        ShowInfo(NotFound.arg(id));
        return false;
    }
    ShowDocument(bsBrowse);
    return true;
}

void TBillFrm::FocusDate()
{
    activateWindow();
    m_date->setFocus();
}

bool TBillFrm::SettleChanges()
{
    if (m_state != bsNew && m_state != bsEdit)
        return true;
    // Yes saves and returns the save's result, No drops the changes, and Cancel falls through to
    // false so the caller keeps them.
    switch (TPrompter::Current()->YesNoCancel(QStringLiteral("\r\n单据已修改,是否保存?\t\t"))) {
    case TPrompter::TChoice::Yes:
        return SaveClick();
    case TPrompter::TChoice::No:
        return true;
    case TPrompter::TChoice::Cancel:
        break;
    }
    return false;
}

void TBillFrm::NewClick()
{
    // The shown Id is read before StartNew replaces the record; 0 when closed, so a cancel has
    // nothing to go back to.
    const int shown = m_state == bsClose ? 0 : Master().Id;
    StartNew();
    m_previousId = shown;
    ShowDocument(bsNew);
    FocusDate();
}

void TBillFrm::CopyClick()
{
    if (m_state != bsBrowse)
        return;
    const int shown = Master().Id;
    // Pending line edits are posted first, so the copy is made from the lines as they stand on
    // screen.
    Lines()->PostEdits();
    StartCopy();
    m_previousId = shown;
    ShowDocument(bsNew);
}

bool TBillFrm::SaveClick()
{
    if (m_state != bsNew && m_state != bsEdit)
        return false;
    QString reason;
    // On a failed store the state stays new or edit, so the user can correct and save again.
    if (!StoreDocument(reason)) {
        ReportSaveFailure(reason);
        return false;
    }
    ShowDocument(bsBrowse);
    return true;
}

void TBillFrm::ReportSaveFailure(const QString &reason)
{
    ShowInfo(reason);
}

void TBillFrm::CancelClick()
{
    if (m_state != bsNew && m_state != bsEdit)
        return;
    if (!ConfirmCancel())
        return;
    Lines()->CancelEdits();
    // A saved document that was being edited reloads its own Id; a new one goes back to the
    // document shown before it, e.g. "新建" from document 12 and then "取消" reloads 12. With neither,
    // or a failed reload, the editor closes.
    const int id = Master().Id > 0 ? Master().Id : m_previousId;
    if (id > 0 && LoadDocument(id))
        ShowDocument(bsBrowse);
    else
        ShowClosed();
}

bool TBillFrm::ConfirmDelete()
{
    // Only the writer of the document may delete it; the check fails before any question is asked.
    if (!TBillWorkflow::SameLogin(Master().Billman, TBillWorkflow::LoginId())) {
        ShowInfo(QStringLiteral("您不是单据的制定人,不能删除操作."));
        return false;
    }
    // The scope prefix calls the global confirmation, not this member, which would call itself.
    return ::ConfirmDelete(QStringLiteral("该单据"));
}

void TBillFrm::DeleteClick()
{
    if (m_state != bsBrowse || Checked() || !ConfirmDelete())
        return;
    QString reason;
    if (!RemoveDocument(reason)) {
        ShowInfo(reason);
        return;
    }
    // Cleared so that a later "取消" cannot try to reload the deleted document.
    m_previousId = 0;
    ShowClosed();
}

void TBillFrm::AuditClick()
{
    if (m_state != bsBrowse)
        return;
    // A refusal may have reloaded the document as stored: show it either way.
    AuditDocument();
    ShowDocument(bsBrowse);
}

void TBillFrm::PrintClick()
{
    if (m_state == bsBrowse)
        Print();
}

void TBillFrm::FindClick()
{
    if (m_state != bsNew && m_state != bsEdit)
        Find();
}

void TBillFrm::Step(int step)
{
    // From the closed state the last document is opened; otherwise the kind's neighbour of the
    // shown Id in the step's direction.
    const int id = m_state == bsClose ? LastId() : NeighbourId(Master().Id, step);
    // At either end the document stays as it is.
    if (id > 0 && (m_state == bsClose || id != Master().Id))
        OpenBill(id);
}

void TBillFrm::PriorClick()
{
    if (m_state != bsNew && m_state != bsEdit)
        Step(-1);
}

void TBillFrm::NextClick()
{
    if (m_state != bsNew && m_state != bsEdit)
        Step(1);
}

// The button's enabled state stands for editability, so the popup-menu copy of this command is
// refused just like the button.
void TBillFrm::AddLineClick()
{
    if (m_addLine->isEnabled())
        AddLine();
}

void TBillFrm::DeleteLineClick()
{
    TBillLineSet *lines = Lines();
    if (!m_deleteLine->isEnabled() || lines->IsEmpty())
        return;
    // An edit still open on the lines is cancelled before the current row is deleted.
    lines->CancelEdits();
    lines->Delete();
}

void TBillFrm::ReadHeader(RBillMaster &bill) const
{
    const QVariant date = m_date->AsDate();
    // The date is stored at midnight; an unticked date picker gives a null date.
    bill.BizDate = date.isNull() ? QVariant() : QVariant(QDateTime(date.toDate(), QTime(0, 0)));
    // With no direction chosen (index -1) the SignId is stored as 0.
    bill.SignId = m_sign->currentIndex() < 0 ? 0 : m_sign->currentData().toInt();
    bill.Notes = m_notes->text();
}

bool TBillFrm::KeyPreview(QKeyEvent *event)
{
    // Returns true even when the command is disabled, so the key is consumed either way.
    const auto run = [this](const QString &caption) {
        QAction *action = Action(caption);
        if (action->isEnabled())
            action->trigger();
        return true;
    };
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_S)
        return run(QStringLiteral("保存"));
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_N)
        return run(QStringLiteral("新建"));
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F3)
        return run(QStringLiteral("查找"));
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The cell editor takes its own Esc; a line still being edited is cancelled next.
        const QWidget *focus = QApplication::focusWidget();
        // Focus on a widget inside the grid but not the grid itself means a cell editor is open;
        // returning false lets that editor handle Esc first.
        if (focus && focus != m_grid && m_grid->isAncestorOf(focus))
            return false;
        TBillLineSet *lines = Lines();
        // A second Esc cancels an unposted line edit or insert; only a third Esc, with the lines
        // in browse, closes the window.
        if (lines->Active() && lines->State() != TDataSetState::Browse) {
            lines->Cancel();
            return true;
        }
        close();
        return true;
    }
    return TWinFrm::KeyPreview(event);
}

void TBillFrm::closeEvent(QCloseEvent *event)
{
    // This starts false, so the close is refused unless SettleChanges actually ran and agreed.
    bool settled = false;
    TCommandRunner::Run([&] { settled = SettleChanges(); }, this);
    if (!settled) {
        event->ignore();
        return;
    }
    TWinFrm::closeEvent(event);
}
