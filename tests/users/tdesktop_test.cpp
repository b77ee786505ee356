/*
 * Exercises the personal desktop of shortcuts: `TDesktopMenus` parses and writes the stored
 * "Caption=x,y" text, `TDeskView` shows one shortcut per entry over a main menu, and
 * `TPickMenuFrm` lets the operator choose which menu commands get shortcuts. The fixture builds
 * its own menu bar whose commands only record their captions. It also stores the operator's text
 * in the Menus column of the operator table, so each test starts from text written with `SetMenus`
 * and checks the result through `StoredMenus`. Views load on creation and write back only through
 * `SaveDesktop`, `Rearrange`, a double click on empty space or the picker's accept.
 */
#include "core/tglobals.h"
#include "support/tmodalsteps.h"
#include "tusersdbtest.h"
#include "users/tdesktopmenus.h"
#include "users/ui/tdeskview.h"
#include "users/ui/tpickmenufrm.h"

#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(TDesktopMenusTest, APlaceIsTwoIntegersOtherwiseNone)
{
    struct TCase
    {
        QString Value;
        std::optional<QPoint> Position;
    };
    // A place needs two integers and must not be 0,0. For example, "0,0" counts as no place, so
    // the view gives that shortcut a free spot of its own, while "-5,300" and "0,7" are kept.
    const TCase cases[] = {
        {"10,20", QPoint(10, 20)}, {"-5,300", QPoint(-5, 300)}, {"0,7", QPoint(0, 7)},
        {"0,0", std::nullopt},     {"abc", std::nullopt},       {"12", std::nullopt},
        {"3,x", std::nullopt},     {"", std::nullopt},          {"1.5,2", std::nullopt},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        EXPECT_EQ((TDesktopMenus::TEntry{"A", c.Value}.Position()), c.Position);
    }
}

TEST(TDesktopMenusTest, TextKeepsEveryLineAsItWas)
{
    // The blank line between "C=30,40" and "D" makes no entry, so four entries remain, and "D"
    // with no "=" still becomes an entry with an empty value.
    const TDesktopMenus menus = TDesktopMenus::FromText("A=10,20\r\nB=abc\nC=30,40\r\n\r\nD");
    ASSERT_EQ(menus.Entries().size(), 4);
    EXPECT_EQ(menus.Entries()[1].Caption, "B");
    EXPECT_EQ(menus.Entries()[1].Value, "abc");
    EXPECT_EQ(menus.Entries()[3].Caption, "D");
    // Writing back joins every entry with CRLF, even those read with a bare LF, and always writes
    // the "=", so "D" comes back as "D=".
    EXPECT_EQ(menus.Text(), "A=10,20\r\nB=abc\r\nC=30,40\r\nD=");
}

// The desktop of operator "wang" over a main menu of the test's own, whose commands only
// record that they ran.
class TDesktopTest : public TUsersDbTest
{
protected:
    void SetUp() override
    {
        TUsersDbTest::SetUp();
        // Skipped or broken base setup leaves no database to insert into, so setup stops here.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The operator gets an empty password because only the Menus column matters to these
        // tests.
        InsertOperator("wang", "");
        Current.LoginId = "wang";
        // Captions carry "&" accelerators so the lookup and picker tests can check that the
        // accelerator is ignored or stripped.
        QMenu *file = Menu.addMenu("文件(&F)");
        Command(file, "设置我的个人桌面");
        // Separators and the "报表" sub-menu give the picker and the caption lookup structure to
        // skip or walk through.
        file->addSeparator();
        Command(file, "退出系统");
        QMenu *data = Menu.addMenu("资料(&O)");
        Command(data, "原材料");
        Command(data, "导出(&E)");
        QMenu *business = Menu.addMenu("业务(&B)");
        Command(business, "投产");
        Command(business->addMenu("报表"), "月报");
        business->addSeparator();
        Command(business, "原料入库");
    }

    void Command(QMenu *menu, const QString &caption)
    {
        // Each command records its caption and whether an override cursor was set at the moment it
        // ran, so a test can check the wait cursor during the run.
        QObject::connect(menu->addAction(caption), &QAction::triggered, [this, caption] {
            Ran << caption;
            CursorWhileRunning = QGuiApplication::overrideCursor() != nullptr;
        });
    }

    void SetMenus(const QString &text)
    {
        Db().Execute("update operator set Menus=:Menus where LoginId='wang'", {{"Menus", text}});
    }
    QString StoredMenus()
    {
        QSqlQuery query = Db().Select("select Menus from operator where LoginId='wang'");
        // With no operator row, this returns an empty string rather than failing.
        return query.next() ? query.value(0).toString() : QString();
    }

    // A shown desktop, loaded with the places.
    std::unique_ptr<TDeskView> Desk()
    {
        auto view = std::make_unique<TDeskView>(&Menu);
        view->resize(640, 400);
        view->show();
        view->LoadDesktop(true);
        return view;
    }
    static QListWidgetItem *Shortcut(const TDeskView &view, const QString &caption)
    {
        const QList<QListWidgetItem *> found = view.findItems(caption, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    static QPoint Place(const TDeskView &view, const QString &caption)
    {
        const QListWidgetItem *item = Shortcut(view, caption);
        // A missing caption gives (-1,-1), which no test expects as a real place.
        return item ? view.ShortcutPosition(item) : QPoint(-1, -1);
    }
    static void Select(TDeskView &view, const QStringList &captions)
    {
        view.clearSelection();
        for (const QString &caption : captions)
            Shortcut(view, caption)->setSelected(true);
    }

    // The test's main menu bar, which every view and picker is built over.
    QMenuBar Menu;
    QStringList Ran;
    bool CursorWhileRunning = false;
};

TEST_P(TDesktopTest, DraggedShortcutsMoveByThePointerAndComeBackWhereTheyWereStored)
{
    SetMenus("投产=200,40\r\n原料入库=0,0");
    {
        auto view = Desk();
        EXPECT_EQ(Place(*view, "投产"), QPoint(200, 40));
        const QPoint free = Place(*view, "原料入库");
        // A stored 0,0 means no place, so the view finds a spot whose 96x80 box does not overlap
        // the 96x80 box of 投产 at (200,40).
        EXPECT_FALSE(QRect(free, QSize(96, 80)).intersects(QRect(QPoint(200, 40), QSize(96, 80))));

        // Pressed a few pixels inside the shortcut, moved in two steps, let go.
        Select(*view, {"投产"});
        // The press is made 20,12 inside the shortcut, to show that the grab offset does not
        // change how far it moves.
        const QPoint from = view->visualItemRect(Shortcut(*view, "投产")).topLeft() + QPoint(20, 12);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view->viewport(), from + QPoint(12, 4));
        // Only the total motion counts: 37 right and 15 up from the press, so 投产 goes from
        // (200,40) to (237,25).
        QTest::mouseMove(view->viewport(), from + QPoint(37, -15));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + QPoint(37, -15));
        EXPECT_EQ(Place(*view, "投产"), QPoint(237, 25));
        // Only the selected shortcut moves; the unselected one keeps the free spot it was given.
        EXPECT_EQ(Place(*view, "原料入库"), free);

        view->SaveDesktop();
        // Saving keeps the stored order and now writes real numbers for the shortcut that had
        // none.
        EXPECT_EQ(StoredMenus(), QStringLiteral("投产=237,25\r\n原料入库=%1,%2").arg(free.x()).arg(free.y()));
    }
    // The first view is destroyed at the end of the block, so this fresh view reads only what was
    // saved.
    auto again = Desk();
    EXPECT_EQ(Place(*again, "投产"), QPoint(237, 25));
    EXPECT_EQ(again->count(), 2);
}

TEST_P(TDesktopTest, AnUnreadablePlaceCostsOnlyThatShortcutItsPlace)
{
    SetMenus("A=10,20\r\nB=abc\r\nC=30,40");
    auto view = Desk();
    ASSERT_EQ(view->count(), 3);
    EXPECT_EQ(Place(*view, "A"), QPoint(10, 20));
    EXPECT_EQ(Place(*view, "C"), QPoint(30, 40));
    // B's value "abc" is unreadable, so B alone gets a free spot that overlaps neither A nor C,
    // and A and C keep theirs.
    const QRect b(Place(*view, "B"), QSize(96, 80));
    for (const QPoint taken : {QPoint(10, 20), QPoint(30, 40)})
        EXPECT_FALSE(b.intersects(QRect(taken, QSize(96, 80))));

    view->SaveDesktop();
    // Once saved, B's assigned spot replaces "abc", so the next load finds it there.
    EXPECT_EQ(StoredMenus(), QStringLiteral("A=10,20\r\nB=%1,%2\r\nC=30,40").arg(b.x()).arg(b.y()));
    EXPECT_EQ(Place(*Desk(), "B"), b.topLeft());
}

TEST_P(TDesktopTest, PopupCommandsAlignDeleteAndRearrange)
{
    SetMenus("投产=300,40\r\n原材料=120,200\r\n月报=500,90");
    auto view = Desk();
    Select(*view, {"原材料"});
    // With a single shortcut selected there is nothing to align it with, so it stays put.
    view->AlignTop();
    EXPECT_EQ(Place(*view, "原材料"), QPoint(120, 200));

    // The first selected in the desktop's order gives the line.
    Select(*view, {"月报", "原材料", "投产"});
    view->AlignTop();
    // 投产 comes first in the desktop's order, so its y of 40 sets the line even though 月报 was
    // selected first.
    EXPECT_EQ(Place(*view, "原材料"), QPoint(120, 40));
    EXPECT_EQ(Place(*view, "月报"), QPoint(500, 40));
    Select(*view, {"月报", "原材料"});
    view->AlignLeft();
    // Now 原材料 is the first selected in desktop order, so its x of 120 moves 月报 to (120,40).
    EXPECT_EQ(Place(*view, "月报"), QPoint(120, 40));

    Select(*view, {"投产", "月报"});
    view->DeleteSelected();
    EXPECT_EQ(view->count(), 1);
    // Deleting changes only the screen; the stored text stays until a save.
    EXPECT_EQ(StoredMenus(), "投产=300,40\r\n原材料=120,200\r\n月报=500,90");

    SetMenus("投产=300,40\r\n原材料=120,200\r\n月报=500,90");
    view->LoadDesktop(true);
    view->Rearrange();
    // What was on the screen is stored, then every shortcut takes the view's own place.
    EXPECT_EQ(StoredMenus(), "投产=300,40\r\n原材料=120,200\r\n月报=500,90");
    // Rearranged places start at (8,8) and step 96 across: 8, 104, 200.
    EXPECT_EQ(Place(*view, "投产"), QPoint(8, 8));
    EXPECT_EQ(Place(*view, "原材料"), QPoint(104, 8));
    EXPECT_EQ(Place(*view, "月报"), QPoint(200, 8));
}

TEST_P(TDesktopTest, OpeningAShortcutRunsTheMenuCommandOfItsCaption)
{
    // 导出(e) differs from the menu's 导出(&E) only in case and accelerator, and 旧功能 matches no
    // command.
    SetMenus("月报=300,40\r\n导出(e)=0,0\r\n旧功能=0,0");
    auto view = Desk();
    // Found below a sub-menu, with the wait cursor while it runs, and without it afterwards.
    Select(*view, {"月报"});
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(Shortcut(*view, "月报")).center());
    EXPECT_EQ(Ran, QStringList{"月报"});
    EXPECT_TRUE(CursorWhileRunning);
    // The override cursor must be gone once the command returns.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Letter case and the "&" of the accelerator aside.
    Select(*view, {"导出(e)"});
    view->OpenShortcut();
    EXPECT_EQ(Ran, (QStringList{"月报", "导出(&E)"}));

    Select(*view, {"旧功能"});
    view->OpenShortcut();
    // An unknown caption runs nothing and tells the operator to delete the shortcut.
    EXPECT_EQ(Prompter.Infos, QStringList{"没有找到该功能, 请删除该快捷方式."});
    EXPECT_EQ(Ran.size(), 2);
}

TEST_P(TDesktopTest, ADoubleClickOnEmptySpaceStoresTheDesktopAndOpensThePicker)
{
    SetMenus("投产=300,40");
    auto view = Desk();
    view->MoveShortcut(Shortcut(*view, "投产"), QPoint(310, 50));
    // The picker is rejected as soon as it shows, so only the storing done before it opened can
    // reach the table.
    TModalSteps<TPickMenuFrm> picker({[](TPickMenuFrm &dialog) { dialog.reject(); }});
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(600, 380));
    EXPECT_EQ(picker.Shown(), 1);
    // The move to (310,50) was saved before the picker opened, even though the picker was
    // rejected.
    EXPECT_EQ(StoredMenus(), "投产=310,50");
    EXPECT_TRUE(Ran.isEmpty());
}

TEST_P(TDesktopTest, PickerAddsAndRemovesShortcutsAndLeavesTheOthersInPlace)
{
    SetMenus("投产=200,40\r\n原材料=50,60\r\n退出系统=0,0");
    const auto checks = [](const QListWidget *list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << (list->item(row)->checkState() == Qt::Checked ? "√" : "") + list->item(row)->text();
        return texts;
    };
    const auto check = [](QListWidget *list, const QString &caption, bool on) {
        list->findItems(caption, Qt::MatchExactly).first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    {
        TPickMenuFrm picker(&Menu);
        EXPECT_EQ(picker.windowTitle(), "请选择您所常用的功能菜单");
        QStringList menus;
        for (int row = 0; row < picker.MenuList()->count(); ++row)
            menus << picker.MenuList()->item(row)->text();
        // Menu captions are listed with the "&" removed.
        EXPECT_EQ(menus, (QStringList{"文件(F)", "资料(O)", "业务(B)"}));
        EXPECT_EQ(picker.MenuList()->currentRow(), 0);
        // Separators are not listed, and 退出系统 is checked because it has a stored entry.
        EXPECT_EQ(checks(picker.CommandList()), (QStringList{"设置我的个人桌面", "√退出系统"}));
        check(picker.CommandList(), "退出系统", false);

        picker.MenuList()->setCurrentRow(2);
        // Commands inside the 报表 sub-menu are listed with their menu's own commands, but the
        // sub-menu itself is not.
        EXPECT_EQ(checks(picker.CommandList()), (QStringList{"√投产", "月报", "原料入库"}));
        check(picker.CommandList(), "投产", false);
        check(picker.CommandList(), "原料入库", true);
        picker.MenuList()->setCurrentRow(0);
        // Checks made on another menu survive switching menus.
        EXPECT_EQ(checks(picker.CommandList()), (QStringList{"设置我的个人桌面", "退出系统"}));
        // Checked again, a shortcut starts without a place.
        picker.MenuList()->setCurrentRow(2);
        check(picker.CommandList(), "投产", true);
        picker.reject();
    }
    // Rejecting writes nothing, whatever was checked.
    EXPECT_EQ(StoredMenus(), "投产=200,40\r\n原材料=50,60\r\n退出系统=0,0");

    TPickMenuFrm picker(&Menu);
    check(picker.CommandList(), "退出系统", false);
    picker.MenuList()->setCurrentRow(2);
    check(picker.CommandList(), "投产", false);
    check(picker.CommandList(), "原料入库", true);
    picker.MenuList()->setCurrentRow(0);
    picker.MenuList()->setCurrentRow(2);
    check(picker.CommandList(), "投产", true);
    picker.accept();
    // On accept, entries that stay checked keep their order and place and unchecked ones are
    // dropped. Newly checked commands are appended with 0,0, so 投产, unchecked and checked again,
    // loses (200,40) and moves to the end.
    EXPECT_EQ(StoredMenus(), "原材料=50,60\r\n原料入库=0,0\r\n投产=0,0");
}

LANHE_DB_TEST_SUITE(TDesktopTest);

} // namespace
