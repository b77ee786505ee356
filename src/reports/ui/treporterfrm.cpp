/*
 * Lists one group's report templates from a TRepSet and sends each command on the selected one to
 * the TRep given with SetReper. SetGroupId fills the list, and each item keeps its template id in
 * Qt::UserRole. Every command reads the id and title back through Selected, calls the TRep, and
 * then refills the list, so renames, additions and deletions show at once. SetReper has to have
 * been called before any command runs, because the commands call through m_reper. Before its first
 * showing the window is moved near the pointer by Placement.
 */
#include "reports/ui/treporterfrm.h"

#include "core/tprompter.h"
#include "core/ui/tcommandrunner.h"
#include "reports/trep.h"
#include "reports/trepset.h"
#include "core/ui/ticons.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

TReporterFrm::TReporterFrm(QWidget *owner)
    : TBaseDlgFrm(owner, AtPointer),
      m_templates(new TRepSet(this)),
      m_list(new QListWidget(Body())),
      m_tools(new QToolBar(Body()))
{
    setObjectName(QStringLiteral("ReporterFrm"));
    setWindowTitle(QStringLiteral("打印"));

    m_tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_tools->setIconSize(QSize(16, 16));
    // Makes one toolbar action whose trigger calls the given member through
    // TCommandRunner::Connect; the four template commands are all built this way.
    const auto command = [this](const QString &name, const QString &text, const QString &icon, void (TReporterFrm::*slot)()) {
        QAction *action = m_tools->addAction(TIcons::Icon(icon), text);
        action->setObjectName(name);
        TCommandRunner::Connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        return action;
    };
    m_new = command(QStringLiteral("actNew"), QStringLiteral("新建"), QStringLiteral("report_new"), &TReporterFrm::NewTemplate);
    m_delete = command(QStringLiteral("actDelete"), QStringLiteral("删除"), QStringLiteral("report_delete"), &TReporterFrm::DeleteSelected);
    m_rename = command(QStringLiteral("actRename"), QStringLiteral("重命名"), QStringLiteral("report_rename"), &TReporterFrm::RenameSelected);
    m_design = command(QStringLiteral("actDesign"), QStringLiteral("设计"), QStringLiteral("report_design"), &TReporterFrm::DesignSelected);

    m_list->setObjectName(QStringLiteral("lbTemplates"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    TCommandRunner::Connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { PreviewSelected(); });

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tools);
    layout->addWidget(new QLabel(QStringLiteral("请选择一种打印样式"), Body()));
    layout->addWidget(m_list, 1);

    QPushButton *preview = AddButton(QStringLiteral("预览"), [this] { PreviewSelected(); });
    preview->setObjectName(QStringLiteral("btnPreview"));
    preview->setIcon(TIcons::Icon(QStringLiteral("report_preview")));

    // The template commands start disabled; the owner turns them on with SetCanDesign.
    SetCanDesign(false);
    setFixedSize(340, 300);
}

void TReporterFrm::SetGroupId(int groupId)
{
    m_groupId = groupId;
    FillList();
}

void TReporterFrm::SetCanDesign(bool canDesign)
{
    // The constructor calls this only after all four actions are assigned, so none of these
    // pointers is unset here.
    for (QAction *action : {m_new, m_delete, m_rename, m_design})
        action->setEnabled(canDesign);
}

QPoint TReporterFrm::Placement(const QSize &size, const QPoint &pointer, const QRect &screen)
{
    const int width = size.width();
    const int height = size.height();
    const int screenWidth = screen.width();
    const int screenHeight = screen.height();
    // Works relative to the screen's corner, so the checks below compare against the screen's own
    // width and height whatever its offset on the desktop.
    const QPoint at = pointer - screen.topLeft();
    // Example: a 340×300 window with the pointer at (500, 400) on a 1920×1080 screen starts at
    // left 330 and top 325, centred across the pointer and a quarter of its height above it.
    int top = at.y() - height / 4;
    int left = at.x() - width / 2;
    // The test uses the pointer itself, not the offset corner. With the pointer at y 900 on a
    // 1080-high screen, 900 + 300 passes the bottom, so the 340×300 window is centred at (790,
    // 390).
    if (at.y() + height > screenHeight || at.x() + width > screenWidth) {
        top = screenHeight / 2 - height / 2;
        left = screenWidth / 2 - width / 2;
    }
    // A negative start becomes 10 rather than 0, leaving a small margin when the pointer is near
    // the top or left edge.
    if (top < 0)
        top = 10;
    if (left < 0)
        left = 10;
    // These last two checks keep the far edges on the screen, and they win over the margin of 10
    // when both apply.
    if (top + height > screenHeight)
        top = screenHeight - height;
    if (left + width > screenWidth)
        left = screenWidth - width;
    return screen.topLeft() + QPoint(left, top);
}

void TReporterFrm::setVisible(bool visible)
{
    // Placed before the first showing, so the general placement of windows leaves it there.
    if (visible && !m_placed) {
        // Set before moving, so a later hide and show leaves the window wherever it was moved to.
        m_placed = true;
        const TPointerScreen at = PointerScreen();
        move(Placement(size(), at.Pointer, at.Screen));
    }
    TBaseDlgFrm::setVisible(visible);
}

void TReporterFrm::FillList()
{
    // Cleared first so a refill does not duplicate entries; the selection is lost and set again to
    // the first row.
    m_list->clear();
    m_templates->OpenGroup(m_groupId);
    for (m_templates->First(); !m_templates->Eof(); m_templates->Next()) {
        auto *item = new QListWidgetItem(m_templates->TitleField()->AsString(), m_list);
        // The title is shown and the id is kept out of sight in UserRole, where Selected reads it
        // back.
        item->setData(Qt::UserRole, m_templates->IdField()->AsInteger());
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

bool TReporterFrm::Selected(int &id, QString &title) const
{
    const QListWidgetItem *item = m_list->currentItem();
    // A current item can remain while the selection is cleared, so both are checked before any
    // command goes ahead.
    if (!item || !item->isSelected()) {
        ShowInfo(QStringLiteral("请先从左框列表中选中您要操作的项目."));
        return false;
    }
    id = item->data(Qt::UserRole).toInt();
    title = item->text();
    return true;
}

void TReporterFrm::PreviewSelected()
{
    int id = 0;
    QString title;
    if (!Selected(id, title))
        return;
    m_reper->Preview(id);
    // Previewing closes this dialog; designing leaves it open.
    accept();
}

void TReporterFrm::DesignSelected()
{
    int id = 0;
    QString title;
    if (Selected(id, title))
        m_reper->Design(id);
}

void TReporterFrm::NewTemplate()
{
    QString title;
    // Cancelling the prompt changes nothing; the entered title goes to the TRep with the current
    // group.
    if (!TPrompter::Current()->Input(QStringLiteral("添加报表"), QStringLiteral("请输入报表名称:\t\t"), title))
        return;
    m_reper->NewTemplate(title, m_groupId);
    FillList();
}

void TReporterFrm::RenameSelected()
{
    int id = 0;
    QString title;
    if (!Selected(id, title))
        return;
    if (!TPrompter::Current()->Input(QStringLiteral("修改报表标题"), QStringLiteral("请输入新的报表名称:\t\t"), title))
        return;
    m_reper->RenameTemplate(id, title);
    FillList();
}

void TReporterFrm::DeleteSelected()
{
    int id = 0;
    QString title;
    if (!Selected(id, title))
        return;
    // The question names the template by its title; declining leaves it in place.
    if (!TPrompter::Current()->Warning(QStringLiteral("确定要删除") + title + QStringLiteral("吗?")))
        return;
    m_reper->DeleteTemplate(id);
    // The refill selects the first row again, not the neighbour of the deleted template.
    FillList();
}
