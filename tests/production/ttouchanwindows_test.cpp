/*
 * Drives the production-order windows through their real widgets against a test database: the
 * order list, its product picker, the order editor and the history window. Each test acts as a
 * user would, by triggering actions, clicking the picker's choose button and filling editors
 * inside TModalSteps callbacks. It then reads rows back with Stored to check what was written.
 * While a test runs, every TCommandRunner error is collected in Errors, so a test can assert that
 * no command failed.
 */
#include "core/econverterror.h"
#include "core/tdatabase.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/ttitle1fra.h"
#include "core/ui/tzredit.h"
#include "grids/ui/tzrdbgrid.h"
#include "masterdata/tproductset.h"
#include "masterdata/ui/tproductclasstree.h"
#include "masterdata/ui/tproductgrid.h"
#include "masterdata/ui/tproductspickfrm.h"
#include "production/ttouchanhistoryset.h"
#include "production/ttouchanset.h"
#include "production/ui/ttouchaneditorfrm.h"
#include "production/ui/ttouchanhistorygrid.h"
#include "production/ui/ttouchanpickgrid.h"
#include "production/ui/ttouchanshistoryfrm.h"
#include "production/ui/ttouchansinfofrm.h"
#include "support/tmodalsteps.h"
#include "ttouchandbtest.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

class TTouchanWindowsTest : public TTouchanDbTest
{
protected:
    void SetUp() override
    {
        TTouchanDbTest::SetUp();
        // Each command error's message is appended to Errors. The handler that was replaced is
        // kept so that TearDown can put it back. The lambda captures this, so it must not stay
        // installed after the fixture is gone.
        m_previousHandler = TCommandRunner::SetHandler(
            [this](QObject *, const TCommandRunner::TError &error) { Errors << error.Message; });
    }

    void TearDown() override
    {
        // This runs before the base tear-down because the installed lambda points at this fixture.
        TCommandRunner::SetHandler(m_previousHandler);
        TTouchanDbTest::TearDown();
    }

    // Chooses the product in the list's picker, as a click on "选择" does.
    static void Choose(TTouchansInfoFrm &list, int productId)
    {
        TProductsPickFrm *picker = list.Picker();
        // ASSERT_TRUE only ends this helper. The calling test goes on after a failed assertion
        // here.
        ASSERT_TRUE(picker);
        // Locate moves the picker's product set to the row with that Id, so the click below
        // chooses that product.
        ASSERT_TRUE(picker->Grid()->ProductSet()->Locate("Id", productId));
        // The click is what opens the order editor. Inside a TModalSteps scope, the next scripted
        // step answers it.
        QTest::mouseClick(picker->ChooseButton(), Qt::LeftButton);
    }

    static void Enter(TTouchanEditorFrm &editor, const QString &qty, const QString &notes)
    {
        // The editor must open with the quantity focused. The helper then fills both fields and
        // confirms with OK.
        EXPECT_EQ(editor.focusWidget(), editor.QtyEdit()) << "the quantity is focused";
        editor.QtyEdit()->setText(qty);
        editor.NotesEdit()->setPlainText(notes);
        QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    }

    // Holds the messages of commands that failed during the test, in order. Tests expect it to be
    // empty at the end.
    QStringList Errors;

private:
    TCommandRunner::THandler m_previousHandler;
};

TEST_P(TTouchanWindowsTest, ThePickerPlacesOrdersAndClosesWithTheList)
{
    // The QPointer turns null once the window is deleted, which the end of the test checks.
    QPointer<TTouchansInfoFrm> list = TTouchansInfoFrm::Open();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("投产"));
    // Add opens the product picker rather than the editor itself.
    list->AddAction()->trigger();
    QPointer<TProductsPickFrm> picker = list->Picker();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->ChooseButton()->isEnabled());

    {
        // There are three scripted editors: the first stores 25 with notes, the second confirms an
        // empty quantity, and the third cancels. Shown counts how many editors were opened.
        TModalSteps<TTouchanEditorFrm> editor({
            [](TTouchanEditorFrm &dialog) {
                EXPECT_EQ(dialog.ToudateEdit()->text(), QDate::currentDate().toString("yyyy-MM-dd"));
                Enter(dialog, "25", QStringLiteral("第一批"));
            },
            [](TTouchanEditorFrm &dialog) { Enter(dialog, "", QString()); },
            [](TTouchanEditorFrm &dialog) { dialog.reject(); },
        });
        // The products are chosen in the order 1, 3, 2. The checks below expect order 1 to hold
        // product 1 and no order 3, because the third editor is cancelled.
        Choose(*list, 1);
        Choose(*list, 3);
        Choose(*list, 2);
        EXPECT_EQ(editor.Shown(), 3);
    }
    EXPECT_TRUE(picker->isVisible()) << "the picker stays open for the next order";
    // Only two orders exist, because the cancelled editor added nothing.
    EXPECT_EQ(list->TouchanSet()->RecordCount(), 2);
    EXPECT_EQ(Stored(1, "Qty").toDouble(), 25);
    EXPECT_EQ(Stored(1, "ProductId").toInt(), 1);
    EXPECT_EQ(Stored(2, "Qty").toDouble(), 0) << "no quantity is 0";
    // A newly placed order starts with an empty status.
    EXPECT_EQ(Stored(2, "Status").toString(), "");
    EXPECT_FALSE(Stored(3, "Id").isValid()) << "a cancelled editor places nothing";

    // Triggering Add again must reuse the picker that is already open.
    list->AddAction()->trigger();
    EXPECT_EQ(list->Picker(), picker) << "one picker per list";

    list->close();
    // Closing only schedules deletion. Sending the DeferredDelete events runs it now, so the
    // guarded pointers can be checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(list);
    EXPECT_FALSE(picker) << "the picker never outlives its list";
    // The messages are joined so that a failure shows every collected message.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

TEST_P(TTouchanWindowsTest, ChoosingWithoutRightSevenOpensNoEditor)
{
    // The list holds rights 6 and 8 but not 7, and 7 is the right named in the refusal below.
    Operator.Rights = QStringLiteral(",6,,8,");
    const std::unique_ptr<TTouchansInfoFrm> list(new TTouchansInfoFrm);
    list->AddClick();
    // No steps are given, so Shown must stay 0.
    TModalSteps<TTouchanEditorFrm> editor({});
    Choose(*list, 1);
    EXPECT_EQ(editor.Shown(), 0);
    // The refusal goes to the prompter instead of opening the editor, and it names the missing
    // right.
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(7)."));
    EXPECT_FALSE(Stored(1, "Id").isValid());
}

TEST_P(TTouchanWindowsTest, TheEditorKeepsBadInputOnScreen)
{
    // The editor is never shown. accept is called directly on it.
    TTouchanEditorFrm editor;
    const struct
    {
        QString qty;
        QString date;
        QString message;
    } cases[] = {{"1.2.3", "2026-12-01", QStringLiteral("\"1.2.3\" 不是有效的数字.")},
                 {"5", QStringLiteral("明天"), QString()}};
    // The first case is a quantity that cannot be parsed, and its message is checked. The second
    // is a date that is not a date, and only the rejection is checked.
    for (const auto &c : cases) {
        editor.QtyEdit()->setText(c.qty);
        editor.ToudateEdit()->setText(c.date);
        try {
            // accept must throw for each case. Reaching the next line means the bad input was
            // taken.
            editor.accept();
            ADD_FAILURE() << c.qty.toStdString() << " " << c.date.toStdString() << " was taken";
        } catch (const EConvertError &error) {
            if (!c.message.isEmpty()) {
                EXPECT_EQ(error.Message(), c.message);
            }
        }
        // The dialog stays Rejected and the typed quantity stays in its field, so the user can
        // correct it.
        EXPECT_EQ(editor.result(), QDialog::Rejected);
        EXPECT_EQ(editor.QtyEdit()->text(), c.qty);
    }
}

TEST_P(TTouchanWindowsTest, TheListCommandsEditAndMoveOrders)
{
    // Order 1 starts as 执行 and order 2 starts with an empty status.
    InsertOrder(1, 1, 10, QStringLiteral("执行"));
    InsertOrder(2, 2, 10, QString(""));
    const std::unique_ptr<TTouchansInfoFrm> list(new TTouchansInfoFrm);
    TTouchanSet *set = list->TouchanSet();
    ASSERT_TRUE(set->Locate("Id", 1));
    {
        TModalSteps<TTouchanEditorFrm> editor({[](TTouchanEditorFrm &dialog) {
            EXPECT_EQ(dialog.QtyEdit()->text(), "10");
            EXPECT_EQ(dialog.ToudateEdit()->text(), "2026-11-02");
            Enter(dialog, "12", QStringLiteral("改数"));
        }});
        // The status is changed in the table behind the list's back. The checks after the edit
        // show that saving keeps that stored status.
        Db().Execute("update touchans set Status='完工' where Id=1");
        list->EditAction()->trigger();
        EXPECT_EQ(editor.Shown(), 1);
    }
    EXPECT_EQ(Stored(1, "Qty").toDouble(), 12);
    EXPECT_EQ(Stored(1, "Status").toString(), QStringLiteral("完工"));

    ASSERT_TRUE(set->Locate("Id", 2));
    // Run, pause and complete each act on the set's current row, so the Locate must come first.
    // Each one rewrites order 2's status.
    list->RunAction()->trigger();
    EXPECT_EQ(Stored(2, "Status").toString(), QStringLiteral("执行"));
    list->PauseAction()->trigger();
    EXPECT_EQ(Stored(2, "Status").toString(), QStringLiteral("暂停"));
    list->CompleteAction()->trigger();
    EXPECT_EQ(Stored(2, "Status").toString(), QStringLiteral("完工"));
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("完工处理"));
    // The set's own field is refreshed as well, not only the table.
    EXPECT_EQ(set->StatusFld()->AsString(), QStringLiteral("完工"));

    // Delete asks for confirmation, and the queued true answers yes.
    Prompter.Answers = {true};
    list->DeleteAction()->trigger();
    EXPECT_FALSE(Stored(2, "Id").isValid());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

TEST_P(TTouchanWindowsTest, TheHistoryFiltersByClassAndSendsOrdersBack)
{
    InsertOrder(1, 1, 10, QStringLiteral("完工"));
    InsertOrder(2, 2, 10, QStringLiteral("完工"));
    InsertOrder(3, 3, 10, QStringLiteral("完工"));
    const std::unique_ptr<TTouchansHistoryFrm> history(new TTouchansHistoryFrm);
    EXPECT_EQ(history->TitleBand()->Title(), QStringLiteral("历史投产记录"));
    TTouchanHistorySet *set = history->Grid()->TouchanSet();
    EXPECT_EQ(set->RecordCount(), 3);
    // Selecting a class code narrows the history: code 01 leaves two of the three orders and code
    // 02 leaves one.
    ASSERT_TRUE(history->Tree()->SelectCode("01"));
    EXPECT_EQ(set->RecordCount(), 2);
    ASSERT_TRUE(history->Tree()->SelectCode("02"));
    ASSERT_EQ(set->RecordCount(), 1);
    // Reset acts on the single remaining order. The check shows that this is order 3 and that its
    // status is cleared.
    history->Grid()->ResetAction()->trigger();
    EXPECT_EQ(Stored(3, "Status").toString(), "");
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("重置处理"));

    TTouchanPickGrid picker;
    // Orders 1 and 2 are complete and order 3 has been reset, so the pick grid has nothing to
    // list.
    EXPECT_EQ(picker.TouchanSet()->RecordCount(), 0) << "only running orders are picked";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

LANHE_DB_TEST_SUITE(TTouchanWindowsTest);

} // namespace
