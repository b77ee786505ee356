/*
 * Tests the TzrEdit line edit, each case on a fresh edit. Typed characters are filtered by edit
 * type, while editing keys and deletions pass unfiltered. Input-method commits go through the same
 * character rule. Numbers read and write empty text as zero, dates read and write it as null, and
 * variants keep zero apart from null. A fixture dialog that is shown and active checks the focus
 * highlight and the restoring of each edit's own background.
 */
#include "core/econverterror.h"
#include "core/ui/tzredit.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// One typing scenario: the edit type, the starting text, the characters typed one key at a time,
// and the text expected afterwards.
struct TTypingCase
{
    TEditType type;
    const char *before;
    const char *typed;
    const char *after;
};

TEST(TzrEditTest, NumberFieldsRefuseWhatCannotBeANumber)
{
    // Expected outcomes in etNumber: a second dot is refused, a zero after a lone "0" is refused
    // but "10" takes one, and a dot or sign on empty text is refused. etInteger refuses the dot,
    // takes "00" and drops the minus. etFree takes everything.
    const TTypingCase cases[] = {
        {etNumber, "1.5", ".", "1.5"},
        {etNumber, "0", "0", "0"},
        {etNumber, "0", ".", "0."},
        {etNumber, "", ".", ""},
        {etNumber, "", "0", "0"},
        {etNumber, "0.", "0", "0.0"},
        {etNumber, "10", "0", "100"},
        {etNumber, "", "-", ""},
        {etNumber, "", "+", ""},
        {etNumber, "12", "3a4 e", "1234"},
        {etInteger, "1", ".", "1"},
        {etInteger, "0", "0", "00"},
        {etInteger, "", "-5", "5"},
        {etFree, "", "a.-0", "a.-0"},
    };
    for (const TTypingCase &c : cases) {
        // Labels any failure with the starting text and the typed keys, because one loop runs
        // every case.
        SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
        TzrEdit edit;
        edit.SetEditType(c.type);
        edit.setText(c.before);
        // keyClicks sends each character as its own key event, so in "3a4 e" the digits pass and
        // the letters and space are dropped one by one.
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.after);
    }
}

TEST(TzrEditTest, EditingKeysStillWorkInNumberFields)
{
    TzrEdit edit;
    edit.SetEditType(etNumber);
    edit.setText("1.5");
    // Backspace at the end removes the "5"; editing keys are not subject to the character rule.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1.");
    QTest::keyClick(&edit, Qt::Key_Home);
    // Home then Delete removes the leading "1" and leaves ".", a text that typing on an empty
    // field could not produce, so the rule covers only inserted characters.
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), ".");
}

TEST(TzrEditTest, InputMethodsCannotSlipPastTheKeyRule)
{
    TzrEdit edit;
    edit.SetEditType(etNumber);
    edit.setText("1");
    QInputMethodEvent commit;
    // The commit holds a full-width digit, a letter and a doubled dot. From "1" this yields
    // "15.6": the full-width digit, the letter and the second dot are dropped.
    commit.setCommitString(QStringLiteral("２a5..6"));
    QApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.text(), "15.6");
}

TEST(TzrEditTest, NumbersReadAndWriteWithZeroAsEmpty)
{
    TzrEdit edit;
    edit.setText("7");
    // Zero is written as empty text, not "0", and empty text reads back as 0.
    edit.SetAsDouble(0);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(edit.AsDouble(), 0);
    edit.SetAsDouble(2.5);
    EXPECT_EQ(edit.text(), "2.5");
    EXPECT_EQ(edit.AsDouble(), 2.5);

    edit.SetAsInteger(0);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(edit.AsInteger(), 0);
    edit.SetAsInteger(-12);
    EXPECT_EQ(edit.AsInteger(), -12);

    // setText puts the text in directly. Reading it as a number then throws EConvertError, whose
    // message quotes the text.
    edit.setText("12a");
    try {
        edit.AsInteger();
        FAIL() << "12a was read as an integer";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), "\"12a\" 不是有效的整数.");
    }
    EXPECT_THROW(edit.AsDouble(), EConvertError);
}

TEST(TzrEditTest, DatesReadAndWriteWithEmptyAsNull)
{
    TzrEdit edit;
    // An empty edit reads both date kinds as an invalid QVariant, meaning null.
    EXPECT_FALSE(edit.AsDate().isValid());
    EXPECT_FALSE(edit.AsDateTime().isValid());

    edit.SetAsDateTime(QDateTime(QDate(2012, 1, 4), QTime(8, 5, 9)));
    EXPECT_EQ(edit.text(), "2012-01-04 08:05:09");
    EXPECT_EQ(edit.AsDateTime(), QVariant(QDateTime(QDate(2012, 1, 4), QTime(8, 5, 9))));
    // AsDate wants the short date format, so text carrying a time part is refused.
    EXPECT_THROW(edit.AsDate(), EConvertError) << "a date-time is no date in the short format";
    edit.SetAsDate(QDate(2012, 1, 4));
    EXPECT_EQ(edit.AsDate(), QVariant(QDate(2012, 1, 4)));
    // A null variant clears the text.
    edit.SetAsDate(QVariant());
    EXPECT_EQ(edit.text(), QString());

    // The text has the right shape but is an impossible calendar date, so the conversion fails and
    // quotes it.
    edit.setText("2012-02-30");
    try {
        edit.AsDate();
        FAIL() << "30 February was read as a date";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), "\"2012-02-30\" 不是有效的日期.");
    }
}

TEST(TzrEditTest, VariantsFollowTheEditType)
{
    TzrEdit edit;
    edit.SetEditType(etInteger);
    // Unlike SetAsInteger(0), a variant zero writes "0". The variant path keeps a zero apart from
    // an empty, null value.
    EXPECT_FALSE(edit.AsVariant().isValid());
    edit.SetAsVariant(0);
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.AsVariant(), QVariant(0));
    edit.SetAsVariant(QVariant());
    EXPECT_EQ(edit.text(), QString());
}

// A dialog with an editable and a read-only edit and a button, shown and active so that focus
// changes really happen.
class TzrEditFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The layout and widgets are parented to the dialog, which deletes them; the member
        // pointers do not own them.
        auto *layout = new QVBoxLayout(&m_dialog);
        m_edit = new TzrEdit(&m_dialog);
        m_readOnly = new TzrEdit(&m_dialog);
        m_readOnly->setReadOnly(true);
        m_button = new QPushButton(QStringLiteral("确定"), &m_dialog);
        layout->addWidget(m_edit);
        layout->addWidget(m_readOnly);
        layout->addWidget(m_button);
        m_dialog.show();
        // Focus events are only delivered in an active window. The ASSERT aborts the test before
        // any focus check if activation never happens.
        QApplication::setActiveWindow(&m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    }

    // The Base palette colour as "#rrggbb", which is the form the expectations compare.
    static QString Background(const QWidget *widget) { return widget->palette().color(QPalette::Base).name(); }

    QDialog m_dialog;
    TzrEdit *m_edit = nullptr;
    TzrEdit *m_readOnly = nullptr;
    QPushButton *m_button = nullptr;
};

TEST_F(TzrEditFocusTest, FocusedEditIsHighlightedAndGetsItsColourBack)
{
    // Focus starts on the button, so neither edit holds focus when its palette is captured.
    m_button->setFocus();
    QPalette pink = m_edit->palette();
    // A custom background that must come back when the edit loses focus.
    pink.setColor(QPalette::Base, QColor(255, 200, 200));
    m_edit->setPalette(pink);
    // Captured before any focus change, as the colour the read-only edit must return to.
    const QString readOnlyColour = Background(m_readOnly);

    m_edit->setFocus();
    // The focused editable edit shows cyan.
    EXPECT_EQ(Background(m_edit), "#00ffff");
    m_readOnly->setFocus();
    // Losing focus restores the custom pink (255,200,200 is #ffc8c8), not a default colour.
    EXPECT_EQ(Background(m_edit), "#ffc8c8");
    // A focused read-only edit gets yellow rather than the editable highlight.
    EXPECT_EQ(Background(m_readOnly), "#ffff00");
    m_button->setFocus();
    EXPECT_EQ(Background(m_readOnly), readOnlyColour);

    // Replaces the highlight colour used from the next focus on.
    m_edit->SetColorOnEnter(Qt::green);
    m_edit->setFocus();
    EXPECT_EQ(Background(m_edit), "#00ff00");
}

} // namespace
