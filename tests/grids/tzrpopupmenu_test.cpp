/*
 * Tests TzrPopupMenu's static helpers that place entries in a QMenu. AddMenuItem either puts the
 * new entry at the top or appends it, according to its bool. AddActionItem and AddSeparator insert
 * at an index, either in the menu or in a submenu given as the last argument. ClearMenu empties
 * the menu. Captions flattens a menu into its texts, with "-" for separators, so that a whole
 * placement can be compared as one list.
 */
#include "grids/ui/tzrpopupmenu.h"

#include <QAction>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

QStringList Captions(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *entry : menu->actions())
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    return captions;
}

TEST(TzrPopupMenuTest, LaterEntriesStandAboveEarlierOnesWhenPutFirst)
{
    TzrPopupMenu menu;
    QStringList clicked;
    // true puts an entry at the top, false appends it. Trace: 排序; then 列选择 above it; 导出 appended;
    // 刷新 on top, giving 刷新, 列选择, 排序, 导出.
    TzrPopupMenu::AddMenuItem(&menu, "排序", true, [&] { clicked << "排序"; });
    TzrPopupMenu::AddMenuItem(&menu, "列选择", true, [&] { clicked << "列选择"; });
    TzrPopupMenu::AddMenuItem(&menu, "导出到Excel文档", false, nullptr);
    QAction *first = TzrPopupMenu::AddMenuItem(&menu, "刷新", true, [&] { clicked << "刷新"; });
    EXPECT_EQ(Captions(&menu), QStringList({"刷新", "列选择", "排序", "导出到Excel文档"}));

    first->trigger();
    // Index 2 is 排序, which records its caption. Index 3 was added with a nullptr handler, so
    // triggering it records nothing.
    menu.actions().at(2)->trigger();
    menu.actions().at(3)->trigger();
    EXPECT_EQ(clicked, QStringList({"刷新", "排序"}));
}

TEST(TzrPopupMenuTest, ActionsAndSeparatorsGoWhereTheyAreAsked)
{
    TzrPopupMenu menu;
    QMenu *sub = menu.addMenu("导出");
    QAction shared("打印");
    TzrPopupMenu::AddMenuItem(&menu, "排序", false, nullptr);
    // Index 1 inserts before the current second entry, and -1 appends. Trace: [导出, 排序], then 打印 at
    // 1, then a separator at 1, then a separator at the end.
    TzrPopupMenu::AddActionItem(&menu, &shared, 1, nullptr);
    TzrPopupMenu::AddSeparator(&menu, 1, nullptr);
    TzrPopupMenu::AddSeparator(&menu, -1, nullptr);
    EXPECT_EQ(Captions(&menu), QStringList({"导出", "-", "打印", "排序", "-"}));
    EXPECT_EQ(menu.actions().at(1)->text(), "-");

    TzrPopupMenu::AddMenuItem(sub, "导出到Html网页文件", false, nullptr);
    QAction other("Excel");
    // When a submenu is passed, the index counts within that submenu. 0 puts Excel first, and 99,
    // past the end, appends.
    TzrPopupMenu::AddActionItem(&menu, &other, 0, sub);
    TzrPopupMenu::AddSeparator(&menu, 99, sub);
    EXPECT_EQ(Captions(sub), QStringList({"Excel", "导出到Html网页文件", "-"}));
}

TEST(TzrPopupMenuTest, ClearingDeletesOwnEntriesAndSparesSharedActions)
{
    TzrPopupMenu menu;
    QObject toolBar;
    // This action's parent is toolBar, not the menu, so the menu does not own it.
    QPointer<QAction> shared = new QAction("打印", &toolBar);
    QPointer<QAction> own = TzrPopupMenu::AddMenuItem(&menu, "排序", true, nullptr);
    QPointer<QAction> separator = TzrPopupMenu::AddSeparator(&menu, -1, nullptr);
    QPointer<QMenu> sub = menu.addMenu("导出");
    QPointer<QAction> inSub = TzrPopupMenu::AddSeparator(&menu, -1, sub);
    TzrPopupMenu::AddActionItem(&menu, shared, -1, nullptr);

    // ClearMenu deletes the entries the helpers created, the submenu with its own separator, and
    // the plain separator. It only detaches the shared action from the menu.
    TzrPopupMenu::ClearMenu(&menu);
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_TRUE(own.isNull());
    EXPECT_TRUE(separator.isNull());
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(inSub.isNull());
    ASSERT_FALSE(shared.isNull()) << "a tool bar's action must outlive the menu's entries";
    EXPECT_FALSE(shared->associatedObjects().contains(&menu));
}

} // namespace
