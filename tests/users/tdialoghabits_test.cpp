/*
 * Checks the keyboard habits every input dialog shares, namely Enter and Shift+Enter moving focus,
 * an aqua background on the focused box, Ctrl+Enter confirming and Esc cancelling. `TDialogCase`
 * describes each dialog by a factory, two boxes in tab order and a filler that makes OK accept.
 * `Cases` builds the list, and each test makes a fresh dialog per case, shows and activates it,
 * and sends keys to its window the way the platform would. The fixture logs in operator "wang"
 * with password "pw" first, so the login and password dialogs have a known user.
 */
#include "core/ui/tdbconfigfrm.h"
#include "tusersdbtest.h"
#include "users/tpasswordhash.h"
#include "users/ui/tcompanyinfofrm.h"
#include "users/ui/tloginfrm.h"
#include "users/ui/toperatoreditorfrm.h"
#include "users/ui/tpasswordchangerfrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What every input dialog promises: Enter moves to the next box and Shift+Enter back, the box
// being edited is aqua, Ctrl+Enter (also from the keypad) confirms through OK's own checks, and
// Esc cancels.
struct TDialogCase
{
    const char *Name;
    // Builds a new dialog each time it is called, so no case reuses one that an earlier key
    // already closed.
    std::function<std::unique_ptr<QDialog>()> Make;
    // Two boxes that follow each other in the tab order; the first takes typed text.
    const char *First;
    // The box that Enter in `First` must move to, and the one Shift+Enter leaves to go back.
    const char *Second;
    // Fills what OK checks so that it accepts.
    std::function<void(QDialog &)> MakeValid;
    // Enter in the second box presses OK instead of moving on (the login's password box).
    bool SecondConfirms = false;
};

// Throws with the widget name, so a misspelt object name reports which name was missing.
QWidget *Child(QDialog &dialog, const char *name)
{
    auto *widget = dialog.findChild<QWidget *>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("no widget ") + name);
    return widget;
}

void SetText(QDialog &dialog, const char *name, const QString &text)
{
    auto *edit = dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
    if (!edit)
        throw std::runtime_error(std::string("no edit ") + name);
    edit->setText(text);
}

// Reads a combo box's current text and treats any other widget as a line edit.
QString Text(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    return qobject_cast<QLineEdit *>(box)->text();
}

class TDialogHabitsTest : public TUsersDbTest
{
protected:
    void SetUp() override
    {
        TUsersDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The stored password is a hash of "pw", and the current operator's password is set to
        // that same hash.
        InsertOperator("wang", TPasswordHash::Hash("pw"));
        Current.LoginId = "wang";
        Current.Password = TPasswordHash::Hash("pw");
    }

    static void Show(QDialog &dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Keys as the platform delivers them: the window sees them before the focused box.
    static void Key(QDialog &dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(dialog.windowHandle(), key, modifiers);
    }

    // Every case but the operator editor and the login accepts with its defaults, so its filler
    // does nothing.
    std::vector<TDialogCase> Cases() const
    {
        return {
            {"operator properties", [] { return std::make_unique<TOperatorEditorFrm>(); }, "edUserId", "edPasswd",
             [](QDialog &d) { SetText(d, "edUserId", "zhao"); }},
            {"password change", [] { return std::make_unique<TPasswordChangerFrm>(); }, "edPrePasswd", "edNewPasswd",
             [](QDialog &) {}},
            {"login", [] { return std::make_unique<TLoginFrm>(); }, "cbUserId", "edPasswd",
             [](QDialog &d) {
                 d.findChild<QComboBox *>("cbUserId")->setEditText("wang");
                 SetText(d, "edPasswd", "pw");
             },
             true},
            {"company", [] { return std::make_unique<TCompanyInfoFrm>(); }, "edCompanyName", "edLawman",
             [](QDialog &) {}},
            {"connection", [] { return std::make_unique<TDBConfigFrm>(); }, "edMssqlDb", "edMssqlUser",
             [](QDialog &) {}},
        };
    }
};

TEST_P(TDialogHabitsTest, EnterMovesOnAndTheBoxBeingEditedIsAqua)
{
    for (const TDialogCase &c : Cases()) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<QDialog> dialog = c.Make();
        Show(*dialog);
        QWidget *first = Child(*dialog, c.First);
        QWidget *second = Child(*dialog, c.Second);
        first->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), first);
        // The box takes the aqua background as soon as it gets focus, before any typing.
        EXPECT_EQ(first->palette().color(QPalette::Base), QColor(Qt::cyan));

        // Typing runs into the next box instead of piling up in the first.
        if (auto *combo = qobject_cast<QComboBox *>(first))
            combo->setEditText(QString());
        else
            qobject_cast<QLineEdit *>(first)->clear();
        qobject_cast<QLineEdit *>(second)->clear();
        QTest::keyClicks(first, QStringLiteral("wu"));
        // Enter goes to the window, not the box, because that is where the dialog has to catch it.
        Key(*dialog, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), second);
        QTest::keyClicks(second, QStringLiteral("abc"));
        EXPECT_EQ(Text(first), QStringLiteral("wu"));
        EXPECT_EQ(Text(second), QStringLiteral("abc"));
        EXPECT_EQ(second->palette().color(QPalette::Base), QColor(Qt::cyan));
        // The first box's colour must go back once focus leaves it.
        EXPECT_NE(first->palette().color(QPalette::Base), QColor(Qt::cyan)) << "the colour leaves with the focus";

        if (c.SecondConfirms) {
            Key(*dialog, Qt::Key_Return);
            // Here Enter in the password box presses OK. "wu" is no operator, so the login is
            // refused, the dialog stays open and the password is selected for retyping.
            EXPECT_TRUE(dialog->isVisible()) << "no operator wu: refused, and the password selected";
            EXPECT_EQ(qobject_cast<QLineEdit *>(second)->selectedText(), QStringLiteral("abc"));
            continue;
        }
        Key(*dialog, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), first);
        // The keypad Enter arrives as Key_Enter with the keypad modifier, and must move on like
        // Return.
        Key(*dialog, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(QApplication::focusWidget(), second) << "the keypad's Enter moves on too";
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_P(TDialogHabitsTest, CtrlEnterConfirmsThroughOkAndEscCancels)
{
    for (const TDialogCase &c : Cases()) {
        // Ctrl+Enter is tried with both the main Return key and the keypad Enter, each on a fresh
        // dialog.
        for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(c.Name) + (enter == Qt::Key_Enter ? " keypad" : ""));
            std::unique_ptr<QDialog> dialog = c.Make();
            // The dialog is filled before it is shown, so OK's checks pass when Ctrl+Enter presses
            // it.
            c.MakeValid(*dialog);
            Show(*dialog);
            // Pressed in a box that would otherwise take Enter for itself.
            Child(*dialog, c.Second)->setFocus();
            const Qt::KeyboardModifiers modifiers =
                Qt::ControlModifier | (enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            Key(*dialog, enter, modifiers);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
        }

        std::unique_ptr<QDialog> dialog = c.Make();
        c.MakeValid(*dialog);
        Show(*dialog);
        Child(*dialog, c.First)->setFocus();
        // Esc is sent from the first box and must reject even a dialog filled to accept.
        Key(*dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << c.Name;
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << c.Name;
    }
}

TEST_P(TDialogHabitsTest, CtrlEnterRunsTheChecksOfOk)
{
    TOperatorEditorFrm editor;
    Show(editor);
    Child(editor, "edEmpName")->setFocus();
    Key(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(editor.isVisible());
    // The login name is empty, so OK's own check refuses with this message and puts focus on the
    // name box.
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("必须填写登陆名."));
    EXPECT_EQ(QApplication::focusWidget(), Child(editor, "edUserId"));

    TLoginFrm login;
    login.findChild<QComboBox *>("cbUserId")->setEditText("wang");
    SetText(login, "edPasswd", "wrong");
    Show(login);
    Key(login, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(login.isVisible()) << "a wrong password is refused as with the button";
    EXPECT_EQ(QApplication::focusWidget(), Child(login, "edPasswd"));
    // A wrong password leaves the dialog open, with focus on the password and its text selected,
    // the same as pressing the button.
    EXPECT_EQ(login.findChild<QLineEdit *>("edPasswd")->selectedText(), QStringLiteral("wrong"));
}

TEST_P(TDialogHabitsTest, EnterOnTheClearPasswordBoxMovesOnWithoutTickingIt)
{
    TOperatorEditorFrm editor;
    // Loading operator "wang" puts the editor in a state where the clear-password check box is in
    // the Enter order.
    editor.SetUserId("wang");
    Show(editor);
    auto *clear = editor.findChild<QCheckBox *>("chkClearPassword");
    Child(editor, "edPasswd2")->setFocus();
    Key(editor, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), clear);
    // Enter on the check box moves on to edEmpName and must not toggle the box.
    Key(editor, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Child(editor, "edEmpName"));
    EXPECT_FALSE(clear->isChecked());
    EXPECT_TRUE(editor.isVisible());
}

LANHE_DB_TEST_SUITE(TDialogHabitsTest);

} // namespace
