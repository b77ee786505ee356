/*
 * Checks TzrComboBox in a dialog that is shown and active, next to a button, so that the focus can
 * move between the two widgets. The tests cover the list's colours, which follow its focus, and
 * the Delete key, which clears the pick of a pick-only list but edits the text of an editable one.
 * They also check that typed text is not completed from the items, which share the prefix "ab".
 */
#include "core/ui/tzrcombobox.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class TzrComboBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&m_dialog);
        m_button = new QPushButton(QStringLiteral("确定"), &m_dialog);
        m_combo = new TzrComboBox(&m_dialog);
        m_combo->addItems({QStringLiteral("abc"), QStringLiteral("abd"), QStringLiteral("执行")});
        layout->addWidget(m_button);
        layout->addWidget(m_combo);
        m_dialog.show();
        QApplication::setActiveWindow(&m_dialog);
        // Focus only moves within an active window, so the tests below depend on this wait
        // succeeding.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        m_combo->setFocus();
    }

    // The colour as lowercase #rrggbb, as QColor::name gives it.
    QString Colour(QPalette::ColorRole role) const { return m_combo->palette().color(role).name(); }

    QDialog m_dialog;
    QPushButton *m_button = nullptr;
    TzrComboBox *m_combo = nullptr;
};

TEST_F(TzrComboBoxTest, FocusedListIsAquaAndWhiteOtherwise)
{
    EXPECT_EQ(Colour(QPalette::Base), "#00ffff");
    EXPECT_EQ(Colour(QPalette::Button), "#00ffff");
    m_button->setFocus();
    EXPECT_EQ(Colour(QPalette::Base), "#ffffff");
    EXPECT_EQ(Colour(QPalette::Button), "#ffffff");
}

TEST_F(TzrComboBoxTest, DeleteEmptiesAPickOnlyListAndReportsIt)
{
    // Starting from index 2 makes the change to -1 a real change that emits exactly one signal.
    m_combo->setCurrentIndex(2);
    QSignalSpy changes(m_combo, &QComboBox::currentIndexChanged);
    QTest::keyClick(m_combo, Qt::Key_Delete);
    EXPECT_EQ(m_combo->currentIndex(), -1);
    EXPECT_EQ(m_combo->currentText(), QString());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().first().toInt(), -1);
}

TEST_F(TzrComboBoxTest, DeleteEditsTheTextOfAnEditableList)
{
    m_combo->setEditable(true);
    m_combo->setCurrentIndex(0);
    // With the cursor before the "a" of "abc", Delete leaves "bc" while the index stays 0.
    m_combo->lineEdit()->setCursorPosition(0);
    QTest::keyClick(m_combo, Qt::Key_Delete);
    EXPECT_EQ(m_combo->currentIndex(), 0);
    EXPECT_EQ(m_combo->currentText(), "bc");
}

TEST_F(TzrComboBoxTest, TypedTextIsNeverCompleted)
{
    // Made editable while it has the focus, as a screen may do.
    m_combo->setEditable(true);
    m_combo->clearEditText();
    // Completion would extend "ab" to an item, and "a" to one as well.
    QTest::keyClicks(m_combo, "ab");
    EXPECT_EQ(m_combo->currentText(), "ab");
    // Moving the focus away and back checks that completion stays off after refocusing.
    m_button->setFocus();
    m_combo->setFocus();
    m_combo->clearEditText();
    QTest::keyClicks(m_combo, "a");
    EXPECT_EQ(m_combo->currentText(), "a");
}

} // namespace
