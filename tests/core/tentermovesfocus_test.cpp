/*
 * Checks that the Tzr edit, combo box and date-time picker treat Enter as a move along the
 * dialog's tab order. Shift+Enter moves backwards, and Ctrl+Enter is left alone. The fixture's
 * dialog has a default button wired to accept, so the dialog's result tells whether Enter reached
 * the button instead of moving focus.
 */
#include "core/ui/tzrcombobox.h"
#include "core/ui/tzrdatetimepicker.h"
#include "core/ui/tzredit.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A dialog whose tab order differs from the order its controls were made in, so that Enter is
// seen to follow the tab order the dialog defines.
class TEnterMovesFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Controls are added in creation order. The tab order set below puts the combo between
        // first and last.
        auto *layout = new QVBoxLayout(&m_dialog);
        m_first = new TzrEdit(&m_dialog);
        m_last = new TzrEdit(&m_dialog);
        m_combo = new TzrComboBox(&m_dialog);
        m_combo->addItems({QStringLiteral("执行"), QStringLiteral("暂停")});
        m_picker = new TzrDateTimePicker(&m_dialog);
        m_ok = new QPushButton(QStringLiteral("确定"), &m_dialog);
        m_ok->setDefault(true);
        QObject::connect(m_ok, &QPushButton::clicked, &m_dialog, &QDialog::accept);
        for (QWidget *control : {static_cast<QWidget *>(m_first), static_cast<QWidget *>(m_last),
                                 static_cast<QWidget *>(m_combo), static_cast<QWidget *>(m_picker),
                                 static_cast<QWidget *>(m_ok)})
            layout->addWidget(control);
        // The tab chain is first, combo, last, picker, ok.
        QWidget::setTabOrder(m_first, m_combo);
        QWidget::setTabOrder(m_combo, m_last);
        QWidget::setTabOrder(m_last, m_picker);
        QWidget::setTabOrder(m_picker, m_ok);
        m_dialog.show();
        QApplication::setActiveWindow(&m_dialog);
        // Keys sent to no widget go to the focus widget of the active window, so the test waits
        // until the dialog is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    }

    // Enter as the keyboard delivers it: to whatever has the focus.
    static void PressEnter(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A null widget makes QTest deliver the key to whichever widget has the focus.
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return, modifiers);
    }

    QDialog m_dialog;
    TzrEdit *m_first = nullptr;
    TzrEdit *m_last = nullptr;
    TzrComboBox *m_combo = nullptr;
    TzrDateTimePicker *m_picker = nullptr;
    QPushButton *m_ok = nullptr;
};

TEST_F(TEnterMovesFocusTest, EnterAndShiftEnterFollowTheTabOrder)
{
    struct TCase
    {
        QWidget *from;
        Qt::KeyboardModifiers modifiers;
        QWidget *to;
    };
    // The last case sends Return with the keypad modifier, which must count as plain Enter.
    const TCase cases[] = {
        {m_last, Qt::NoModifier, m_picker},
        {m_last, Qt::ShiftModifier, m_combo},
        {m_combo, Qt::NoModifier, m_last},
        {m_combo, Qt::ShiftModifier, m_first},
        // Past the date's sections straight to the next control.
        {m_picker, Qt::NoModifier, m_ok},
        {m_picker, Qt::ShiftModifier, m_last},
        {m_first, Qt::KeypadModifier, m_combo},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.from->metaObject()->className() + std::string(c.modifiers ? " with modifier" : ""));
        c.from->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.from);
        PressEnter(c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.to);
    }
    // None of the moves above may have triggered the default button.
    EXPECT_TRUE(m_dialog.isVisible()) << "Enter reached the default button";
    EXPECT_NE(m_dialog.result(), QDialog::Accepted);
}

TEST_F(TEnterMovesFocusTest, WithoutTabOnEnterTheDefaultButtonTakesEnter)
{
    // With the move turned off, Enter falls through to the dialog's default button, which accepts.
    m_last->SetTabOnEnter(false);
    m_last->setFocus();
    PressEnter();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
}

TEST_F(TEnterMovesFocusTest, CtrlEnterIsLeftToTheWindow)
{
    for (QWidget *control : {static_cast<QWidget *>(m_first), static_cast<QWidget *>(m_combo),
                             static_cast<QWidget *>(m_picker)}) {
        SCOPED_TRACE(control->metaObject()->className());
        control->setFocus();
        // Ctrl alone and Ctrl with the keypad modifier must both leave the focus where it was.
        for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                                Qt::ControlModifier | Qt::KeypadModifier}) {
            PressEnter(modifiers);
            EXPECT_EQ(QApplication::focusWidget(), control) << "Ctrl+Enter was taken for Enter";
        }
    }
}

} // namespace
