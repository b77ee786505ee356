/*
 * Checks the user prompts in two ways: against TTestPrompter, which records each text shown and
 * hands back queued answers, and against TQtPrompter, whose real message boxes are answered by a
 * zero-delay timer from inside their own modal loop. The fixture makes the Qt prompter current
 * with TPrompter::SetCurrent for each test and restores the previous one afterwards, so ShowInfo
 * and ConfirmDelete reach whichever prompter is current. The Qt tests check the returned answer
 * and also the box's icon, buttons, caption and text.
 */
#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ui/tqtprompter.h"
#include "support/ttestprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

TEST(TMessagesTest, ShowInfoFramesTheText)
{
    // ShowInfo is not given this object, yet its text lands in prompter.Texts, so the prompter is
    // reached just by being alive.
    TTestPrompter prompter;
    ShowInfo(QStringLiteral("保存成功"));
    ASSERT_EQ(prompter.Texts.size(), 1);
    // The recorded text keeps the framing added around the message: a leading CR LF and a trailing
    // tab.
    EXPECT_EQ(prompter.Texts[0], QStringLiteral("\r\n保存成功\t"));
}

TEST(TMessagesTest, ConfirmDeleteNamesWhatIsDeletedOrTheCurrentRecord)
{
    TTestPrompter prompter;
    // Answers are used in order, so the first ConfirmDelete gets true and the second gets false.
    prompter.Answers = {true, false};
    EXPECT_TRUE(ConfirmDelete());
    EXPECT_FALSE(ConfirmDelete(QStringLiteral("原料 螺丝M3")));
    // With no argument the text names the current record, and with one it names the given item.
    // Both texts start with a CR and end with two tabs.
    EXPECT_EQ(prompter.Texts, QStringList({QStringLiteral("\r您确定要删除 当前记录 吗?\t\t"),
                                           QStringLiteral("\r您确定要删除 原料 螺丝M3 吗?\t\t")}));
}

// The Qt prompter is driven through real message boxes: the box is answered from inside its
// own event loop.
class TQtPrompterTest : public ::testing::Test
{
protected:
    // SetCurrent returns the prompter it replaces, which is kept so the destructor can put it back
    // for later tests.
    TQtPrompterTest() : m_previous(TPrompter::SetCurrent(&m_prompter)) {}
    ~TQtPrompterTest() override { TPrompter::SetCurrent(m_previous); }

    struct TSeen
    {
        QString Caption;
        QString Text;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons Buttons;
    };

    // Runs `ask`, pressing `answer` in the box it shows, and reports what the box showed.
    TSeen Answer(QMessageBox::StandardButton answer, const std::function<void()> &ask)
    {
        TSeen seen;
        // A zero-delay timer fires only when an event loop runs, here the modal loop the box
        // starts inside ask(). seen is captured by reference and is filled before ask() returns.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // When no message box is the active modal widget, seen keeps its defaults and no
            // button is pressed.
            if (!box)
                return;
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            // If the box lacks the requested button, done(Cancel) still closes it, so the modal
            // loop cannot hang the test.
            if (QAbstractButton *button = box->button(answer))
                button->click();
            else
                box->done(QMessageBox::Cancel);
        });
        ask();
        return seen;
    }

    TQtPrompter m_prompter;

private:
    TPrompter *m_previous;
};

TEST_F(TQtPrompterTest, EachKindShowsItsButtonsAndAnswers)
{
    struct TCase
    {
        const char *Name;
        std::function<bool()> Ask;
        QMessageBox::StandardButton Press;
        bool Expected;
        QMessageBox::Icon Icon;
        QMessageBox::StandardButtons Buttons;
    };
    const QMessageBox::StandardButtons okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
    const auto deleteIt = [] { return ConfirmDelete(); };
    const auto question = [this] { return m_prompter.Question(QStringLiteral("继续吗?")); };
    const TCase cases[] = {
        {"delete confirmed", deleteIt, QMessageBox::Ok, true, QMessageBox::Warning, okCancel},
        {"delete cancelled", deleteIt, QMessageBox::Cancel, false, QMessageBox::Warning, okCancel},
        {"question yes", question, QMessageBox::Yes, true, QMessageBox::Question, yesNo},
        {"question no", question, QMessageBox::No, false, QMessageBox::Question, yesNo},
        {"information", [] { ShowInfo(QStringLiteral("完成")); return true; }, QMessageBox::Ok, true,
         QMessageBox::Information, QMessageBox::Ok},
    };
    for (const TCase &c : cases) {
        // Starting from the opposite of the expected result makes a case fail if Ask never assigns
        // answer.
        bool answer = !c.Expected;
        const TSeen seen = Answer(c.Press, [&] { answer = c.Ask(); });
        EXPECT_EQ(answer, c.Expected) << c.Name;
        EXPECT_EQ(seen.Icon, c.Icon) << c.Name;
        EXPECT_EQ(seen.Buttons, c.Buttons) << c.Name;
        // Every box carries AppTitle as its caption, whatever its kind.
        EXPECT_EQ(seen.Caption, AppTitle) << c.Name;
    }
}

TEST_F(TQtPrompterTest, LineBreaksOfTheSystemsTextsAreShown)
{
    const TSeen deleting = Answer(QMessageBox::Cancel, [] { ConfirmDelete(); });
    // The recorded delete text starts with a lone CR, which the box shows as one LF; the two tabs
    // are kept.
    EXPECT_EQ(deleting.Text, QStringLiteral("\n您确定要删除 当前记录 吗?\t\t"));
    const TSeen info = Answer(QMessageBox::Ok, [] { ShowInfo(QStringLiteral("第一行\r\n第二行")); });
    // Both the CR LF framing and the CR LF between the two lines are each shown as a single LF.
    EXPECT_EQ(info.Text, QStringLiteral("\n第一行\n第二行\t"));
}

} // namespace
