/*
 * Shows a TClassSet as a one-column tree under an empty-code root and runs the class commands of
 * its pop-up menu on the selected node. Rebuild reads the whole set and hangs each row under the
 * node its father index names. AddChild, RenameSelected and DeleteSelected each check the right,
 * change the set and save, then patch only the affected node, so the rest of the tree keeps its
 * expansion. Every node holds its class code under Qt::UserRole, and CodeOf, ItemOfCode and
 * SelectedCodeChanged read that instead of the caption.
 */
#include "masterdata/ui/tclasstree.h"

#include "core/eabort.h"
#include "core/edatabaseerror.h"
#include "core/tprompter.h"
#include "core/trightscheck.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "masterdata/tclassset.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPalette>
#include <QTreeWidgetItemIterator>
#include <vector>

namespace {

QString NodeCaption(const QString &code, const QString &name)
{
    // Example: code 0102 with name Bolts gives the caption 0102-Bolts.
    return code + QLatin1Char('-') + name;
}

} // namespace

TClassTree::TClassTree(TClassSet *classes, int right, QWidget *parent)
    : QTreeWidget(parent),
      m_classes(classes),
      m_right(right),
      m_classIcon(TIcons::Icon(QStringLiteral("class_node"))),
      m_menu(new QMenu(this))
{
    // With the tree as its parent, the set is deleted together with the tree.
    m_classes->setParent(this);
    setFixedWidth(180);
    setHeaderHidden(true);
    // A deep class keeps its whole caption; the tree scrolls sideways instead.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The browsing screens show the goods of the selected class, so the selection must stay
    // visible while the operator works in their grid.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight, colours.brush(QPalette::Active, QPalette::Highlight));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);

    m_refresh = m_menu->addAction(QStringLiteral("刷新"));
    m_menu->addSeparator();
    m_addChild = m_menu->addAction(QStringLiteral("添加子级"));
    m_menu->addSeparator();
    m_rename = m_menu->addAction(QStringLiteral("重命名"));
    m_menu->addSeparator();
    m_delete = m_menu->addAction(QStringLiteral("删除..."));
    TCommandRunner::Connect(m_refresh, &QAction::triggered, this, [this] { Rebuild(); });
    TCommandRunner::Connect(m_addChild, &QAction::triggered, this, [this] { AddChild(); });
    TCommandRunner::Connect(m_rename, &QAction::triggered, this, [this] { RenameSelected(); });
    TCommandRunner::Connect(m_delete, &QAction::triggered, this, [this] { DeleteSelected(); });

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // A right click on a node selects it first, so the commands act on the node under the
        // mouse; on empty space the selection stays as it was.
        if (QTreeWidgetItem *item = itemAt(position))
            setCurrentItem(item);
        m_menu->popup(viewport()->mapToGlobal(position));
    });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // A null current item gives an empty code, the same code the root carries.
        emit SelectedCodeChanged(CodeOf(current));
    });
}

TClassTree::~TClassTree() = default;

QString TClassTree::CodeOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

QString TClassTree::SelectedCode() const
{
    return CodeOf(currentItem());
}

QTreeWidgetItem *TClassTree::SelectedItem() const
{
    // With no selection the commands work on the root; before the first Rebuild m_root is still
    // null, which AddChild checks and the others meet as an empty code.
    return currentItem() ? currentItem() : m_root;
}

QTreeWidgetItem *TClassTree::ItemOfCode(const QString &code) const
{
    // The root's code is the empty string, so empty text always maps to m_root, which is null
    // before the first Rebuild.
    if (code.isEmpty())
        return m_root;
    // A linear walk over every node in the tree, comparing the stored code rather than the
    // caption.
    for (QTreeWidgetItemIterator it(const_cast<TClassTree *>(this)); *it; ++it) {
        if (CodeOf(*it) == code)
            return *it;
    }
    return nullptr;
}

bool TClassTree::SelectCode(const QString &code)
{
    QTreeWidgetItem *item = ItemOfCode(code);
    if (item)
        setCurrentItem(item);
    return item != nullptr;
}

QTreeWidgetItem *TClassTree::NewItem(QTreeWidgetItem *parent, const QString &code, const QString &name) const
{
    auto *item = new QTreeWidgetItem(parent, {NodeCaption(code, name)});
    item->setData(0, Qt::UserRole, code);
    item->setIcon(0, m_classIcon);
    return item;
}

void TClassTree::Rebuild()
{
    // clear deletes every item, so m_root is nulled at once and never points at a freed node while
    // Open runs or throws.
    clear();
    m_root = nullptr;
    // The nodes are built before the root joins the tree, so the view is told once, not per node.
    auto *root = new QTreeWidgetItem(QStringList{QStringLiteral("所有")});
    root->setData(0, Qt::UserRole, QString());
    root->setIcon(0, TIcons::Icon(QStringLiteral("class_root")));
    const auto showRoot = [this, root] {
        addTopLevelItem(root);
        m_root = root;
        m_root->setExpanded(true);
        setCurrentItem(m_root);
    };
    try {
        // If opening fails, the bare root is still shown and selected so the tree is never blank,
        // and the error goes on to the caller.
        m_classes->Open();
    } catch (...) {
        showRoot();
        throw;
    }
    // Node k is the class at position k in code order, the root node 0: FatherIdx names the
    // node each class goes under.
    std::vector<QTreeWidgetItem *> nodes;
    nodes.reserve(size_t(m_classes->RecordCount()) + 1);
    nodes.push_back(root);
    const TField *code = m_classes->CodeFld();
    const TField *name = m_classes->NameFld();
    const TField *father = m_classes->FatherIdxFld();
    // Each row's FatherIdx must name a node already built (0 to row); for example row 0 = class 01
    // with FatherIdx 0 and row 1 = class 0101 with FatherIdx 1 put 0101 under 01, which is
    // nodes[1].
    for (int row = 0; row < m_classes->RecordCount(); ++row)
        nodes.push_back(NewItem(nodes[size_t(father->ValueAt(row).toInt())], code->AsStringAt(row),
                                name->AsStringAt(row)));
    showRoot();
}

void TClassTree::AddChild()
{
    // The right is checked before the prompt, so nothing is asked of an operator who lacks it.
    TRightsCheck::Require(m_right);
    QTreeWidgetItem *parent = SelectedItem();
    if (!parent)
        return;
    QString name;
    if (!TPrompter::Current()->Input(QStringLiteral("添加 %1 的子类").arg(parent->text(0)), QStringLiteral("子类名称\t\t"),
                                     name))
        return;
    // FatherCode tells the set which class the appended row goes under, with the root's empty code
    // meaning top level; the code the set assigns is read back after SaveClass for the new node.
    m_classes->FatherCode = CodeOf(parent);
    m_classes->Append();
    m_classes->NameFld()->SetAsString(name);
    m_classes->SaveClass();
    // The node is added in place rather than by a Rebuild, so the other nodes keep their state.
    NewItem(parent, m_classes->CodeFld()->AsString(), name);
    parent->setExpanded(true);
}

void TClassTree::RenameSelected()
{
    TRightsCheck::Require(m_right);
    QTreeWidgetItem *item = SelectedItem();
    const QString code = CodeOf(item);
    // The root (empty code) is never renamed, and a code the set no longer holds does nothing;
    // Locate also makes the class the set's current row for the Edit below.
    if (code.isEmpty() || !m_classes->Locate(QStringLiteral("Code"), code))
        return;
    QString name = m_classes->NameFld()->AsString();
    // The prompt starts with the current name; Cancel leaves both the set and the tree unchanged.
    if (!TPrompter::Current()->Input(QStringLiteral("修改"), QStringLiteral("类别名称\t\t"), name))
        return;
    m_classes->Edit();
    m_classes->NameFld()->SetAsString(name);
    m_classes->SaveClass();
    // Only this node's caption changes; its children's captions carry their own codes.
    item->setText(0, NodeCaption(code, name));
}

void TClassTree::DeleteSelected()
{
    TRightsCheck::Require(m_right);
    QTreeWidgetItem *item = SelectedItem();
    const QString code = CodeOf(item);
    if (code.isEmpty() || !m_classes->Locate(QStringLiteral("Code"), code))
        return;
    if (!ConfirmDelete(item->text(0)))
        return;
    try {
        // A false result leaves the node in the tree.
        if (!m_classes->DeleteClass())
            return;
    } catch (const EDatabaseError &error) {
        ShowInfo(QStringLiteral("删除类别失败，可能的原因是该类别下已有货品资料，这种情况是不能被删除的.\r\n"
                                "如果是初始使用，请选择“文件”菜单里的初始数据功能来清除. 系统描述如下:\r\n")
                 + error.ProviderMessage());
        // The explanation is already shown here, so EAbort is raised instead of passing the
        // database error on.
        throw EAbort();
    }
    // The selection moves to the node above, or else to the parent, before the item goes, so
    // currentItemChanged never reports a deleted node; deleting the item also deletes its child
    // nodes.
    QTreeWidgetItem *next = itemAbove(item);
    setCurrentItem(next ? next : item->parent());
    delete item;
}
