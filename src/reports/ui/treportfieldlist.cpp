/*
 * Builds a two-column tree of insertable expressions from a TReportSources and hands them out by
 * signal, drag or context menu. SetSources rebuilds the whole tree: a heading per data set holding
 * its fields and a row count, then the report variables, then the system variables. Each entry
 * keeps its expression in ExpressionRole, and each field also its "set.field" in FieldRole.
 * Headings keep neither, which is how the double-click, Enter, drag and menu handlers tell them
 * apart and ignore them. ExpressionChosen asks for a new text, ExpressionForText for the selected
 * one.
 */
#include "reports/ui/treportfieldlist.h"

#include "reports/treportdata.h"
#include "reports/treportsources.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

// An empty value in this role marks a heading; every handler reads the expression from here rather
// than from the second column.
constexpr int ExpressionRole = Qt::UserRole;
// A field's data set and name, for the sum offered in its menu.
constexpr int FieldRole = Qt::UserRole + 1;

QString VariableCaption(const QString &name)
{
    // Known variables get a readable caption; the lookup is by lower case, so "U_Company" matches
    // too.
    static const QHash<QString, QString> captions = {
        {QStringLiteral("u_company"), QStringLiteral("公司名称")},
        {QStringLiteral("u_tel"), QStringLiteral("公司电话")},
        {QStringLiteral("u_fax"), QStringLiteral("公司传真")},
        {QStringLiteral("u_address"), QStringLiteral("公司地址")},
        {QStringLiteral("u_zip"), QStringLiteral("邮政编码")},
        {QStringLiteral("u_operator"), QStringLiteral("操作员")},
    };
    // A variable not in the table keeps its own name as its caption.
    return captions.value(name.toLower(), name);
}

} // namespace

TReportFieldList::TReportFieldList(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("FieldList"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("可插入的数据"), QStringLiteral("表达式")});
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // With last-section stretching off, the caption column takes the spare width and the
    // expression column just fits its text.
    header()->setStretchLastSection(false);
    setDragEnabled(true);
    // Drag only: the list gives expressions out and never accepts drops.
    setDragDropMode(QAbstractItemView::DragOnly);
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const QString expression = item->data(0, ExpressionRole).toString();
        if (!expression.isEmpty())
            emit ExpressionChosen(expression);
    });
}

QTreeWidgetItem *TReportFieldList::AddEntry(QTreeWidgetItem *parent, const QString &caption, const QString &expression)
{
    // The expression appears in column 1 and as the tooltip, and the role copy is what the
    // handlers use.
    auto *item = new QTreeWidgetItem(parent, {caption, expression});
    item->setData(0, ExpressionRole, expression);
    item->setToolTip(0, expression);
    return item;
}

void TReportFieldList::SetSources(const TReportSources &sources)
{
    clear();
    for (const QString &name : sources.DataSetNames()) {
        const TReportData *data = sources.DataSet(name);
        auto *heading = new QTreeWidgetItem(this, {QStringLiteral("数据集 %1").arg(name)});
        // Headings cannot be dragged; they carry no expression, so mimeData would return nothing
        // for them anyway.
        heading->setFlags(heading->flags() & ~Qt::ItemIsDragEnabled);
        const QStringList fields = data->FieldNames();
        for (int i = 0; i < fields.size(); ++i) {
            const QString caption = data->FieldCaption(i);
            // Example: field "name" captioned "姓名" in set d0 shows "姓名 (name)" and inserts
            // "[d0.name]"; a field whose caption equals its name shows just "name".
            QTreeWidgetItem *item = AddEntry(heading, caption == fields.at(i) ? caption : caption + QStringLiteral(" (") + fields.at(i) + u')',
                QStringLiteral("[%1.%2]").arg(name, fields.at(i)));
            // Kept without brackets, so the context menu can wrap it inside SUM(...).
            item->setData(0, FieldRole, QStringLiteral("%1.%2").arg(name, fields.at(i)));
        }
        // The row count has no FieldRole, so its menu offers no sum.
        AddEntry(heading, QStringLiteral("行数"), QStringLiteral("[COUNT(%1)]").arg(name));
    }
    auto *variables = new QTreeWidgetItem(this, {QStringLiteral("报表变量")});
    variables->setFlags(variables->flags() & ~Qt::ItemIsDragEnabled);
    for (const auto &variable : sources.Variables())
        AddEntry(variables, VariableCaption(variable.first), QStringLiteral("[%1]").arg(variable.first));
    auto *system = new QTreeWidgetItem(this, {QStringLiteral("系统变量")});
    system->setFlags(system->flags() & ~Qt::ItemIsDragEnabled);
    AddEntry(system, QStringLiteral("页码"), QStringLiteral("[Page]"));
    AddEntry(system, QStringLiteral("总页数"), QStringLiteral("[TotalPages]"));
    AddEntry(system, QStringLiteral("打印日期"), QStringLiteral("[Date]"));
    AddEntry(system, QStringLiteral("打印时间"), QStringLiteral("[Time]"));
    AddEntry(system, QStringLiteral("行号"), QStringLiteral("[Line]"));
    expandAll();
}

QString TReportFieldList::CurrentExpression() const
{
    return currentItem() ? currentItem()->data(0, ExpressionRole).toString() : QString();
}

QStringList TReportFieldList::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

// Several selected entries drag as one text joined by spaces; a drag of headings only returns
// null, and then no drag starts.
QMimeData *TReportFieldList::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    QStringList expressions;
    for (const QTreeWidgetItem *item : items) {
        const QString expression = item->data(0, ExpressionRole).toString();
        if (!expression.isEmpty())
            expressions.append(expression);
    }
    if (expressions.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setText(expressions.join(u' '));
    return data;
}

void TReportFieldList::contextMenuEvent(QContextMenuEvent *event)
{
    QTreeWidgetItem *item = itemAt(event->pos());
    // A click on empty space or on a heading opens no menu.
    if (!item || item->data(0, ExpressionRole).toString().isEmpty())
        return;
    QMenu menu(this);
    const QString expression = item->data(0, ExpressionRole).toString();
    // Each offered expression gets two actions: one to insert it as a new text, one to insert it
    // into the selected text.
    const auto offer = [&](const QString &what, const QString &offered) {
        menu.addAction(QStringLiteral("插入%1为新文本").arg(what), this, [this, offered] { emit ExpressionChosen(offered); });
        menu.addAction(QStringLiteral("插入%1到选中的文本").arg(what), this, [this, offered] { emit ExpressionForText(offered); });
    };
    // An empty first argument gives the plain captions for the entry's own expression.
    offer(QString(), expression);
    const QString field = item->data(0, FieldRole).toString();
    if (!field.isEmpty()) {
        menu.addSeparator();
        // Example: for the field d0.price the menu also offers "[SUM(d0.price):0.00]", in both
        // ways.
        offer(QStringLiteral("合计"), QStringLiteral("[SUM(%1):0.00]").arg(field));
    }
    menu.exec(event->globalPos());
}

void TReportFieldList::keyPressEvent(QKeyEvent *event)
{
    // Enter on a heading has no expression to offer and falls through to the tree's own key
    // handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !CurrentExpression().isEmpty()) {
        emit ExpressionChosen(CurrentExpression());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
