/*
 * Drives the operator list, operator editor, login and password-change windows through real widget
 * events, and checks both what they show and what reaches the operator table. Widgets are looked
 * up by object name or by button caption, and a missing one fails the test by exception. A modal
 * dialog blocks the click that opens it, so a TModalScript is built before that click and its
 * queued steps act on each dialog from inside the dialog's own event loop. Every test starts with
 * wang (hashed pw, rights ,1,,11,), li (empty stored password, no rights) and sa as the logged-in
 * operator.
 */
#include "core/tglobals.h"
#include "core/tinifile.h"
#include "tusersdbtest.h"
#include "users/tlogin.h"
#include "users/toperatorset.h"
#include "users/tpasswordhash.h"
#include "users/ui/tloginfrm.h"
#include "users/ui/toperatoreditorfrm.h"
#include "users/ui/toperatorsfrm.h"
#include "users/ui/tpasswordchangerfrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Throwing instead of returning null turns a renamed widget into a failure that names it, rather
// than a crash on the next call.
template <typename T> T *Find(QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("no widget ") + name);
    return widget;
}

QLineEdit *Edit(QWidget *window, const char *name)
{
    return Find<QLineEdit>(window, name);
}

// The caption must match exactly, mnemonic ampersand included, so "确定(&O)" has to be written with
// it; the first match in findChildren order wins.
QPushButton *Button(QWidget *window, const QString &text)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    throw std::runtime_error("no button " + text.toStdString());
}

void Click(QWidget *window, const QString &text)
{
    // Sends a real left press and release at the button's centre, so a disabled button ignores it
    // just as it would ignore a user's click.
    QTest::mouseClick(Button(window, text), Qt::LeftButton);
}

// Item texts from top to bottom, so that a whole list can be compared in one assertion.
QStringList Captions(const QListWidget *list)
{
    QStringList captions;
    for (int row = 0; row < list->count(); ++row)
        captions << list->item(row)->text();
    return captions;
}

// Plays the steps, in order, on whichever modal dialog is open when each one runs: a step that
// leaves the dialog open hands the same dialog to the next step, one that closes it hands over
// the dialog opened next.
class TModalScript
{
public:
    using TStep = std::function<void(QWidget *dialog)>;

    // The first step is queued at construction, so the script must exist before the call that
    // opens the first dialog; a zero-delay timer fires only once an event loop runs, which here is
    // that dialog's exec loop.
    explicit TModalScript(std::initializer_list<TStep> steps) : m_steps(steps) { ScheduleNext(); }
    // Steps left over mean that a dialog the script expected never opened; their count is
    // reported.
    ~TModalScript() { EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps of the script never ran"; }

private:
    void ScheduleNext()
    {
        if (m_steps.empty())
            return;
        // Runs inside whatever event loop processes it next, and acts on whichever modal widget is
        // active at that moment.
        QTimer::singleShot(0, [this] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog) {
                ADD_FAILURE() << "no modal dialog is open";
                // Clearing the remaining steps stops the chain and keeps the destructor from
                // reporting them a second time.
                m_steps.clear();
                return;
            }
            TStep step = std::move(m_steps.front());
            m_steps.pop_front();
            // The next step is queued before this one runs: a step that clicks OK may close the
            // dialog or enter another modal loop, and the next timer must already be waiting so
            // that it fires in whichever loop runs next.
            ScheduleNext();
            step(dialog);
        });
    }

    std::deque<TStep> m_steps;
};

class TOperatorScreensTest : public TUsersDbTest
{
protected:
    // Base setup can skip or fail; returning early keeps rows out of a database that is not ready.
    void SetUp() override
    {
        TUsersDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Gives the tests one hashed row with two rights and one row with an empty stored password
        // and no rights.
        InsertOperator("wang", TPasswordHash::Hash("pw"), ",1,,11,");
        InsertOperator("li", "");
        // Current is what CurrentOperator points to during a test, so this makes sa the logged-in
        // operator; the login test relies on it staying sa after a refused attempt.
        Current.LoginId = "sa";
    }
};

TEST_P(TOperatorScreensTest, ListShowsEveryOperatorButSaAndTheChecklistHoldsTheRightsInOrder)
{
    TOperatorsFrm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "操作员及权限");
    auto *list = Find<QListWidget>(&form, "lvUsers");
    // The schema's sa row exists but is not listed; the others appear in insert order.
    EXPECT_EQ(Captions(list), (QStringList{"wang", "li"}));
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    // actualSize never scales up, so a 32×32 answer to a 64×64 request shows that the icon's
    // largest size is 32×32.
    EXPECT_EQ(list->item(0)->icon().actualSize(QSize(64, 64)), QSize(32, 32));
    for (const char *text : {"添加", "属性", "删除", "关闭", "帮助"})
        EXPECT_NO_THROW(Button(&form, text)) << text;
    EXPECT_TRUE(Find<QWidget>(&form, "btnAdd")->isEnabled());

    // "属性" and "删除" follow the selection.
    EXPECT_FALSE(Button(&form, "属性")->isEnabled());
    EXPECT_FALSE(Button(&form, "删除")->isEnabled());
    // The selection is changed through the item, not by a click, so the buttons must follow
    // selection changes themselves.
    list->item(1)->setSelected(true);
    EXPECT_TRUE(Button(&form, "属性")->isEnabled());
    EXPECT_TRUE(Button(&form, "删除")->isEnabled());
    list->clearSelection();
    EXPECT_FALSE(Button(&form, "属性")->isEnabled());

    // The editor is reachable from the form before it opens, so its checklist can be read without
    // running it modally.
    auto *rights = Find<QListWidget>(form.Editor(), "lbRights");
    const QStringList expected = {"物料分类",     "物料添加",   "物料修改", "物料价格查看", "产品分类",
                                  "产品添加",     "产品修改",   "BOM导出",  "投产添加",     "投产修改",
                                  "原料入库",     "领料出库",   "产品入库", "清除数据",     "选项",
                                  "公司信息设置", "操作员及权限管理", "打印", "打印设计", "数据导出",
                                  "列选择",       "列样式保存", "备份设置", "工具菜单设置"};
    EXPECT_EQ(Captions(rights), expected);
    for (int row = 0; row < rights->count(); ++row)
        rights->item(row)->setCheckState(Qt::Checked);
    // Each checked row adds its code wrapped in commas, in row order and not sorted: the fourth
    // row (物料价格查看) gives ,15, before the fifth gives ,4,.
    EXPECT_EQ(form.Editor()->Rights(), ",1,,2,,3,,15,,4,,5,,6,,14,,7,,8,,9,,10,,11,,12,,13,,10000,,100001,,10002,,"
                                       "10003,,10004,,10008,,10006,,10005,,10007,");
}

TEST_P(TOperatorScreensTest, EditingKeepsTheLoginNameAndAMismatchEmptiesBothPasswordBoxes)
{
    TOperatorsFrm form;
    form.show();
    auto *list = Find<QListWidget>(&form, "lvUsers");
    // The selection decides which operator 属性 opens; item 0 is wang.
    list->item(0)->setSelected(true);
    TModalScript script{
        [](QWidget *dialog) {
            EXPECT_EQ(dialog->windowTitle(), "操作员属性");
            EXPECT_FALSE(Edit(dialog, "edUserId")->isEnabled());
            EXPECT_EQ(Edit(dialog, "edUserId")->text(), "wang");
            // The disabled login-name box takes the window's background colour, so it reads as
            // fixed text.
            EXPECT_EQ(Edit(dialog, "edUserId")->palette().color(QPalette::Base),
                      dialog->palette().color(QPalette::Window));
            EXPECT_TRUE(Edit(dialog, "edPasswd")->text().isEmpty()) << "the stored password is never shown";
            EXPECT_TRUE(Edit(dialog, "edPasswd2")->text().isEmpty());
            EXPECT_TRUE(Find<QLabel>(dialog, "lbKeepHint")->isVisible());
            // The dialog exposes the operator's rights as a property, loaded unchanged from the
            // row.
            EXPECT_EQ(dialog->property("Rights").toString(), ",1,,11,");
            Edit(dialog, "edPasswd")->setText("new");
            Edit(dialog, "edPasswd2")->setText("neu");
            // "new" and "neu" differ in one letter, so only the equality check can refuse them.
            Click(dialog, "确定(&O)");
        },
        [this](QWidget *dialog) {
            // The mismatch does not close the dialog, so this step, queued before the first one
            // ran, gets the same dialog.
            EXPECT_TRUE(dialog->isVisible()) << "a mismatch keeps the dialog open";
            EXPECT_EQ(Prompter.LastInfo(), "两次输入的密码不一样,请重新输入.");
            EXPECT_TRUE(Edit(dialog, "edPasswd")->text().isEmpty());
            EXPECT_TRUE(Edit(dialog, "edPasswd2")->text().isEmpty());
            // Focus goes back to the first password box, so retyping starts from the top.
            EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, "edPasswd"));
            Edit(dialog, "edEmpName")->setText("王五");
            Click(dialog, "确定(&O)");
        },
    };
    // The click returns only after the dialog's exec loop ends, so the stored row can be read
    // right after it.
    Click(&form, "属性");
    TOperator wang;
    wang.LoadByLoginId("wang");
    EXPECT_EQ(wang.Name, "王五");
    EXPECT_TRUE(wang.CheckPassword("pw")) << "both boxes left empty keep the password";
    EXPECT_EQ(wang.Rights, ",1,,11,");
}

TEST_P(TOperatorScreensTest, ClearPasswordGivesTheOperatorTheEmptyPassword)
{
    TOperatorsFrm form;
    form.show();
    auto *list = Find<QListWidget>(&form, "lvUsers");
    // visualItemRect and viewport coordinates only hold once the list is laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Set by the step, so the check after the double-click shows that the double-click itself
    // opened the dialog.
    bool opened = false;
    TModalScript script{
        [&](QWidget *dialog) {
            opened = true;
            EXPECT_EQ(Edit(dialog, "edUserId")->text(), "wang");
            auto *clear = Find<QCheckBox>(dialog, "chkClearPassword");
            EXPECT_TRUE(clear->isVisible());
            EXPECT_FALSE(clear->isChecked());
            Edit(dialog, "edPasswd")->setText("typed");
            Edit(dialog, "edPasswd2")->setText("before");
            // Checking the box disables both password boxes and clears the typed mismatch, so it
            // cannot be refused.
            clear->click();
            EXPECT_FALSE(Edit(dialog, "edPasswd")->isEnabled());
            EXPECT_FALSE(Edit(dialog, "edPasswd2")->isEnabled());
            EXPECT_TRUE(Edit(dialog, "edPasswd")->text().isEmpty());
            // Ctrl+Enter confirms like the button.
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return, Qt::ControlModifier);
        },
    };
    // A double-click on the operator opens his properties.
    const QPoint at = list->visualItemRect(list->item(0)).center();
    // The plain click first selects wang, the item the double-click then opens.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(opened);
    // The whole edit showed no prompt at all; the joined texts are printed if one appears.
    EXPECT_TRUE(Prompter.Texts.isEmpty()) << Prompter.Texts.join("|").toStdString();
    TOperator wang;
    wang.LoadByLoginId("wang");
    // Clearing stores a value that accepts the empty string, and the old pw no longer matches it.
    EXPECT_TRUE(wang.CheckPassword(""));
    EXPECT_FALSE(wang.CheckPassword("pw"));
    // TLogin loads into CurrentOperator, which is Current, so the successful check moves it from
    // sa to wang.
    EXPECT_TRUE(TLogin().Check("wang", "")) << "he logs in with an empty password box";
    EXPECT_EQ(Current.LoginId, "wang");

    // A new operator has no password to clear.
    TOperatorEditorFrm editor;
    editor.ResetEditor();
    editor.show();
    // isVisible needs the editor shown; the checkbox stays hidden even though the dialog itself is
    // visible.
    EXPECT_FALSE(Find<QCheckBox>(&editor, "chkClearPassword")->isVisible());
}

TEST_P(TOperatorScreensTest, AddingShowsARefusedRowAndReopensWithWhatWasTyped)
{
    TOperatorsFrm form;
    form.show();
    auto *list = Find<QListWidget>(&form, "lvUsers");
    TModalScript script{
        [this](QWidget *dialog) {
            EXPECT_TRUE(Edit(dialog, "edUserId")->isEnabled());
            EXPECT_FALSE(Find<QLabel>(dialog, "lbKeepHint")->isVisible());
            // An empty login name is refused without closing the dialog, so the same step carries
            // on.
            Click(dialog, "确定(&O)");
            EXPECT_EQ(Prompter.LastInfo(), "必须填写登陆名.");
            // WANG differs from the existing wang only in letter case, which the table's unique
            // login names refuse.
            Edit(dialog, "edUserId")->setText("WANG");
            Edit(dialog, "edPasswd")->setText("x");
            Edit(dialog, "edPasswd2")->setText("x");
            // This refusal ends the dialog; the editor opens again with the typed values, and the
            // queued second step acts on that dialog.
            Click(dialog, "确定(&O)");
        },
        [this](QWidget *dialog) {
            EXPECT_FALSE(Prompter.LastInfo().isEmpty());
            // Any message other than the empty-name one will do; this test does not fix the
            // refusal's wording.
            EXPECT_NE(Prompter.LastInfo(), "必须填写登陆名.");
            EXPECT_EQ(Edit(dialog, "edUserId")->text(), "WANG");
            EXPECT_EQ(Edit(dialog, "edPasswd")->text(), "x");
            Edit(dialog, "edUserId")->setText("zhang");
            Click(dialog, "确定(&O)");
        },
    };
    Click(&form, "添加");
    // The new operator is appended at the end of the list.
    EXPECT_EQ(Captions(list), (QStringList{"wang", "li", "zhang"}));
    TOperator zhang;
    zhang.LoadByLoginId("zhang");
    EXPECT_TRUE(zhang.CheckPassword("x"));
    EXPECT_TRUE(zhang.Rights.isEmpty()) << "no right granted stores an empty rights string";
}

TEST_P(TOperatorScreensTest, DeletingAsksFirstAndRemovesTheItem)
{
    TOperatorsFrm form;
    form.show();
    auto *list = Find<QListWidget>(&form, "lvUsers");
    list->item(1)->setSelected(true);
    // The first confirmation is answered no and the second yes.
    Prompter.Answers = {false, true};
    Click(&form, "删除");
    // The refused deletion leaves the item in place.
    EXPECT_EQ(Captions(list), (QStringList{"wang", "li"}));
    Click(&form, "删除");
    // The same question is asked both times, with its leading \r and trailing tabs part of the
    // text.
    EXPECT_EQ(Prompter.Texts, (QStringList{"\r您确定要删除 li 吗?\t\t", "\r您确定要删除 li 吗?\t\t"}));
    EXPECT_EQ(Captions(list), QStringList{"wang"});
    // The row is gone from the table too, not only from the list.
    EXPECT_TRUE(StoredPassword("li").isNull());
}

TEST_P(TOperatorScreensTest, LoginDialogOffersTheLastNameAndRefusesSilently)
{
    // Written before the dialog is made, so the last login name is in place when the dialog reads
    // it.
    Home.Write("cfg.ini", "[Login]\r\nLastLoginId=wang\r\n");
    TLoginFrm dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Focus checks and key clicks act on the active window, so the dialog is activated explicitly
    // and the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "登陆");
    EXPECT_EQ(Find<QLabel>(&dialog, "lbTitle")->text(), AppTitle);
    EXPECT_TRUE(Find<QLabel>(&dialog, "lbTitle")->font().bold());
    EXPECT_EQ(Find<QLabel>(&dialog, "lbTitle")->font().pixelSize(), 16);
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *text : {"请输入您的用户名和密码:", "用户名(&U)", "密码(&P)"})
        EXPECT_TRUE(labels.contains(text)) << text;
    for (const char *text : {"确定(&O)", "取消", "帮助"})
        EXPECT_NO_THROW(Button(&dialog, text)) << text;
    // The dialog offers neither a close button nor a system menu.
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));

    auto *userId = Find<QComboBox>(&dialog, "cbUserId");
    auto *passwd = Edit(&dialog, "edPasswd");
    EXPECT_TRUE(userId->isEditable());
    EXPECT_EQ(userId->currentText(), "wang");
    QStringList entries;
    for (int i = 0; i < userId->count(); ++i)
        entries << userId->itemText(i);
    // sa is not offered, just as the operator list leaves it out.
    EXPECT_EQ(entries, (QStringList{"wang", "li"}));
    EXPECT_EQ(passwd->echoMode(), QLineEdit::Password);
    // With a remembered name, the focus starts in the password box.
    EXPECT_EQ(QApplication::focusWidget(), passwd);

    // Tab order: password, OK, Cancel, Help, login name.
    QList<QWidget *> order;
    // Each Tab moves on from wherever focus is now; five presses go round the whole cycle and back
    // to the password box.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    EXPECT_EQ(order, (QList<QWidget *>{Button(&dialog, "确定(&O)"), Button(&dialog, "取消"), Button(&dialog, "帮助"),
                                       userId, passwd}));

    passwd->setText("wrong");
    Click(&dialog, "确定(&O)");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), passwd);
    // A wrong password keeps the dialog open and selects the typed text, so that typing replaces
    // it.
    EXPECT_EQ(passwd->selectedText(), "wrong");
    EXPECT_TRUE(Prompter.Texts.isEmpty());
    // The refusal shows no message and loads nobody, so Current still holds sa with empty rights.
    EXPECT_TRUE(Current.LoginId == "sa" && Current.Rights.isEmpty()) << "nobody was loaded";

    // "sa" is not offered but can be typed; Enter in the password box is OK.
    userId->setEditText("SA");
    passwd->setText("");
    // Enter in the password box accepts the dialog just as OK does; SA in capitals finds the sa
    // row, whose password is empty.
    QTest::keyClick(passwd, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // Current holds the stored spelling sa, not the typed SA, and the same spelling is written
    // back to cfg.ini.
    EXPECT_EQ(Current.LoginId, "sa");
    EXPECT_EQ(TIniFile(Home.FilePath("cfg.ini")).ReadString("Login", "LastLoginId"), "sa");
}

TEST_P(TOperatorScreensTest, PasswordChangeOffersTheDialogAgainUntilItSucceeds)
{
    // Current is what CurrentOperator points to, so the dialog shows and changes wang.
    Current.LoadByLoginId("wang");
    TModalScript script{
        [](QWidget *dialog) {
            EXPECT_EQ(dialog->windowTitle(), "更改密码");
            EXPECT_EQ(dialog->property("UserId").toString(), "wang");
            EXPECT_TRUE(Edit(dialog, "edUserId")->isReadOnly());
            Edit(dialog, "edPrePasswd")->setText("pw");
            Edit(dialog, "edNewPasswd")->setText("a");
            Edit(dialog, "edNewPasswd2")->setText("b");
            Click(dialog, "确定(&O)");
        },
        [this](QWidget *dialog) {
            // Texts holds every prompt so far, so a single entry proves that one plain message was
            // shown and no question was asked.
            EXPECT_EQ(Prompter.Texts, QStringList{"两次输入的新密码不一样,请确认并重新输入."}) << "a plain message";
            EXPECT_TRUE(Edit(dialog, "edNewPasswd")->text().isEmpty());
            EXPECT_TRUE(Edit(dialog, "edNewPasswd2")->text().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, "edNewPasswd"));
            // PW differs from pw only in case; the current-password check compares
            // case-sensitively, so it fails.
            Edit(dialog, "edPrePasswd")->setText("PW");
            Edit(dialog, "edNewPasswd")->setText("new");
            Edit(dialog, "edNewPasswd2")->setText("new");
            Click(dialog, "确定(&O)");
        },
        [this](QWidget *dialog) {
            EXPECT_EQ(Prompter.LastInfo(), "当前密码验证失败,请确认并重新输入.");
            // A failed current-password check keeps all three boxes, unlike a mismatch, which
            // clears both new ones.
            EXPECT_EQ(Edit(dialog, "edPrePasswd")->text(), "PW") << "the boxes stay as they were";
            EXPECT_EQ(Edit(dialog, "edNewPasswd")->text(), "new");
            Edit(dialog, "edPrePasswd")->setText("pw");
            Click(dialog, "确定(&O)");
        },
    };
    // ChangePassword offers the dialog until a change succeeds; true here means the third attempt
    // stored the new password.
    EXPECT_TRUE(TPasswordChangerFrm::ChangePassword(Current));
    EXPECT_EQ(Prompter.LastInfo(), "密码更改成功! 下次登陆时请使用新密码.");
    TOperator wang;
    wang.LoadByLoginId("wang");
    EXPECT_TRUE(wang.CheckPassword("new"));
    // Current is left holding the same stored hash as the table.
    EXPECT_EQ(Current.Password, wang.Password);
}

LANHE_DB_TEST_SUITE(TOperatorScreensTest);

} // namespace
