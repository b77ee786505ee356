/*
 * Tests the behaviour the program's windows share: TaFrm placement around the pointer, centring of
 * TADlgFrm and TAInfoDlgFrm, F1 help pages chosen from the object name, dialog buttons and keys,
 * refused input reported through TCommandRunner, the self-freeing TWinFrm, and the resize edges of
 * frameless windows. The fixture points LANHE_HOME at a temporary folder holding three empty help
 * pages. It swaps the shell opener and pointer probe for functions that record pages in Pages and
 * return the Pointer and Screen fields, and TearDown puts the previous ones back.
 */
#include "core/econverterror.h"
#include "core/ui/tadlgfrm.h"
#include "core/ui/tafrm.h"
#include "core/ui/tainfodlgfrm.h"
#include "core/ui/tapplication.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/tshellopen.h"
#include "core/ui/twinfrm.h"
#include "support/ttestprompter.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Windows opened with a known pointer on a known screen, in a program folder whose help pages
// the test controls; pages the windows open are recorded instead of shown.
class TBaseWindowsTest : public ::testing::Test
{
protected:
    // Only main, editor and tips get a page file, so any other topic counts as missing; the files
    // only need to exist.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("LANHE_HOME");
        qputenv("LANHE_HOME", m_home.path().toUtf8());
        QDir(m_home.path()).mkpath(QStringLiteral("help"));
        for (const char *topic : {"main", "editor", "tips"}) {
            QFile page(m_home.filePath(QStringLiteral("help/%1.html").arg(QLatin1String(topic))));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        }
        // Both setters return what they replace, so TearDown can restore them in reverse order.
        m_oldOpener = TShellOpen::SetOpener([this](const QUrl &page) { Pages.append(page); });
        m_oldProbe = TFormBase::SetPointerProbe([this] { return TFormBase::TPointerScreen{Pointer, Screen}; });
    }

    void TearDown() override
    {
        TFormBase::SetPointerProbe(m_oldProbe);
        TShellOpen::SetOpener(m_oldOpener);
        qputenv("LANHE_HOME", m_oldHome);
        // Tests register stack-allocated windows as the main form; clearing it keeps a destroyed
        // window from being seen by a later test.
        TApplication::SetMainForm(nullptr);
    }

    QUrl Page(const QString &topic) const
    {
        return QUrl::fromLocalFile(m_home.filePath(QStringLiteral("help/%1.html").arg(topic)));
    }

    // The probe reads these each time a window asks, so a test changes them before show to move
    // the pointer or the screen.
    QPoint Pointer{400, 300};
    QRect Screen{0, 0, 1024, 768};
    QList<QUrl> Pages;
    TTestPrompter Prompter;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    TShellOpen::TOpener m_oldOpener;
    TFormBase::TPointerProbe m_oldProbe;
};

TEST_F(TBaseWindowsTest, WindowOpensAroundThePointerAndStaysOnItsScreen)
{
    struct TCase
    {
        const char *Name;
        QPoint Pointer;
        QRect Screen;
        QPoint Expected;
    };
    // A 300 x 200 window: 20 pixels are kept to the left and right edges, 50 to the bottom.
    const QRect screen(0, 0, 1024, 768);
    // Traced for the 300 x 200 window: centred on the pointer, the top-left is the pointer minus
    // 150, 100, so 512, 384 gives 362, 284. A left of -50 or a top of -70 is pulled in to 20, but
    // exactly 0 stays. Past the right edge x becomes 1024 - 300 - 20 = 704, and past the bottom y
    // becomes 768 - 200 - 50 = 518. On the second screen x = 1890 runs past 2048 and moves to
    // 1728, while y = 100 - 100 = 0 stays.
    const TCase cases[] = {
        {"middle", {512, 384}, screen, {362, 284}},
        {"far right", {1020, 384}, screen, {1024 - 300 - 20, 284}},
        {"left, past the edge", {100, 384}, screen, {20, 284}},
        {"left, exactly at the edge", {150, 384}, screen, {0, 284}},
        {"bottom", {512, 760}, screen, {362, 768 - 200 - 50}},
        {"top", {512, 30}, screen, {362, 20}},
        {"corner", {1023, 767}, screen, {704, 518}},
        {"second screen, right edge", {2040, 100}, QRect(1024, 0, 1024, 768), {1024 + 704, 0}},
    };
    for (const TCase &c : cases) {
        Pointer = c.Pointer;
        Screen = c.Screen;
        TaFrm window;
        window.resize(300, 200);
        window.show();
        EXPECT_EQ(window.pos(), c.Expected) << c.Name;
    }
}

TEST_F(TBaseWindowsTest, PositionChosenBeforeShowingWins)
{
    TaFrm window;
    window.resize(300, 200);
    // A position set before show is kept rather than replaced by the placement around the pointer.
    window.move(5, 6);
    window.show();
    EXPECT_EQ(window.pos(), QPoint(5, 6));
}

TEST_F(TBaseWindowsTest, DialogsCentreOnTheirOwnerAndInfoDialogsOnTheMainWindow)
{
    // Centres agree to a pixel or two: the window's own frame is unknown until it is shown.
    const auto centredOn = [](const QWidget &window, const QRect &target) {
        const QPoint offset = window.frameGeometry().center() - target.center();
        return std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2;
    };
    Screen = QRect(0, 0, 800, 600);
    TaFrm main;
    main.setGeometry(0, 0, 800, 600);
    TaFrm owner;
    owner.setGeometry(100, 80, 400, 300);
    main.show();
    owner.show();
    TApplication::SetMainForm(&main);

    TADlgFrm dialog(&owner);
    dialog.show();
    EXPECT_TRUE(centredOn(dialog, owner.frameGeometry())) << dialog.frameGeometry().center().x();

    // An info dialog centres on the main window even when it has another owner, and a dialog with
    // no owner centres on the probed screen.
    TAInfoDlgFrm info(&owner);
    info.show();
    EXPECT_TRUE(centredOn(info, main.frameGeometry())) << info.frameGeometry().center().x();

    TADlgFrm ownerless;
    ownerless.show();
    EXPECT_TRUE(centredOn(ownerless, Screen)) << ownerless.frameGeometry().center().x();
}

// A control that takes every key it gets.
class TKeySink : public QWidget
{
public:
    // StrongFocus lets setFocus give this control the keyboard.
    explicit TKeySink(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    QList<int> Keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        Keys.append(event->key());
        // Accepting the event stops the key from going on to the window.
        event->accept();
    }
};

TEST_F(TBaseWindowsTest, F1OpensTheWindowsTopicBeforeTheFocusedControlSeesIt)
{
    TaFrm window;
    window.setObjectName(QStringLiteral("mainFrm"));
    auto *control = new TKeySink(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control->setFocus();

    QTest::keyClick(window.windowHandle(), Qt::Key_A);
    // Plain F1 is taken by the window and opens the mainFrm topic, main, so the control never sees
    // it. With Ctrl held, keyClick first presses Control and then F1, and both reach the control,
    // so only a bare F1 opens help.
    QTest::keyClick(window.windowHandle(), Qt::Key_F1);
    QTest::keyClick(window.windowHandle(), Qt::Key_F1, Qt::ControlModifier);

    EXPECT_EQ(Pages, QList<QUrl>({Page(QStringLiteral("main"))}));
    EXPECT_EQ(control->Keys, QList<int>({Qt::Key_A, Qt::Key_Control, Qt::Key_F1}));
}

TEST_F(TBaseWindowsTest, HelpTopicComesFromTheWindowsNameAndAMissingPageIsPassedOver)
{
    TaFrm named;
    named.setObjectName(QStringLiteral("editorFrm"));
    // The topic is the object name without its Frm ending, so editorFrm gives editor.
    EXPECT_EQ(named.HelpTopic(), QStringLiteral("editor"));
    named.ShowHelp();
    named.ShowHelp(QStringLiteral("tips"));
    // A topic without a page file is passed over, so nosuchpage adds nothing to Pages.
    named.ShowHelp(QStringLiteral("nosuchpage"));

    TaFrm shortName;
    shortName.setObjectName(QStringLiteral("Frm"));
    // A name that is only Frm opens no page, and an unnamed window's topic is a, which has no page
    // either.
    shortName.ShowHelp();
    TaFrm unnamed;
    EXPECT_EQ(unnamed.HelpTopic(), QStringLiteral("a"));

    EXPECT_EQ(Pages, QList<QUrl>({Page(QStringLiteral("editor")), Page(QStringLiteral("tips"))}));
}

// A dialog that refuses its input the way the system's dialogs do, by raising an error.
class TCheckingDlgFrm : public TADlgFrm
{
public:
    bool Valid = true;

protected:
    // Raising EConvertError keeps TADlgFrm::accept from running, so the dialog stays open.
    void accept() override
    {
        if (!Valid)
            throw EConvertError(QStringLiteral("数量必须是数字"));
        TADlgFrm::accept();
    }
};

TEST_F(TBaseWindowsTest, DialogButtonsAndEscEndTheDialog)
{
    enum TAction { Ok, Cancel, Escape, Help };
    struct TCase
    {
        TAction Action;
        bool Visible;
        int Result;
    };
    const TCase cases[] = {
        {Ok, false, QDialog::Accepted},
        {Cancel, false, QDialog::Rejected},
        {Escape, false, QDialog::Rejected},
        {Help, true, -1},
    };
    for (const TCase &c : cases) {
        TADlgFrm dialog;
        dialog.setObjectName(QStringLiteral("mainFrm"));
        EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("确定(&O)"));
        EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("取消"));
        EXPECT_EQ(dialog.HelpButton()->text(), QStringLiteral("帮助"));
        // -1 is neither Accepted nor Rejected, so a dialog that stays open keeps it, which the
        // Help case checks.
        dialog.setResult(-1);
        dialog.show();
        switch (c.Action) {
        case Ok: dialog.OkButton()->click(); break;
        case Cancel: dialog.CancelButton()->click(); break;
        case Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
        case Help: dialog.HelpButton()->click(); break;
        }
        EXPECT_EQ(dialog.isVisible(), c.Visible) << c.Action;
        EXPECT_EQ(dialog.result(), c.Result) << c.Action;
    }
    // Only the Help case opens a page, the dialog's mainFrm topic.
    EXPECT_EQ(Pages, QList<QUrl>({Page(QStringLiteral("main"))}));
}

TEST_F(TBaseWindowsTest, RefusedInputKeepsTheDialogOpenAndReportsTheError)
{
    // Without a handler the error text goes to the prompter, which Prompter.Texts records; the
    // previous handler is put back at the end.
    const TCommandRunner::THandler previous = TCommandRunner::SetHandler({});
    // Ctrl+Enter, from the keyboard or the keypad, takes the path of a click on OK.
    const std::function<void(TADlgFrm &)> presses[] = {
        [](TADlgFrm &dialog) { dialog.OkButton()->click(); },
        [](TADlgFrm &dialog) { QTest::keyClick(dialog.windowHandle(), Qt::Key_Return, Qt::ControlModifier); },
        [](TADlgFrm &dialog) {
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        },
    };
    for (const auto &press : presses) {
        Prompter.Texts.clear();
        TCheckingDlgFrm dialog;
        // The first press, with invalid input, leaves the dialog visible and shows the message
        // once; the second press, with valid input, closes it as accepted.
        dialog.Valid = false;
        dialog.show();
        press(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Prompter.Texts, QStringList({QStringLiteral("数量必须是数字")}));
        dialog.Valid = true;
        press(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }

    // Nor does the key press a disabled OK.
    TCheckingDlgFrm readOnly;
    // With OK disabled, Ctrl+Return does nothing and the dialog stays open.
    readOnly.OkButton()->setEnabled(false);
    readOnly.show();
    QTest::keyClick(readOnly.windowHandle(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(readOnly.isVisible());
    TCommandRunner::SetHandler(previous);
}

TEST_F(TBaseWindowsTest, InfoDialogClosesWithItsButtonOrEsc)
{
    for (bool escape : {false, true}) {
        TAInfoDlgFrm dialog;
        dialog.setObjectName(QStringLiteral("tipsFrm"));
        EXPECT_EQ(dialog.CloseButton()->text(), QStringLiteral("关闭"));
        dialog.show();
        // Help opens the tipsFrm topic but leaves the info dialog open.
        dialog.HelpButton()->click();
        EXPECT_TRUE(dialog.isVisible());
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.CloseButton()->click();
        EXPECT_FALSE(dialog.isVisible()) << escape;
    }
    EXPECT_EQ(Pages, QList<QUrl>({Page(QStringLiteral("tips")), Page(QStringLiteral("tips"))}));
}

TEST_F(TBaseWindowsTest, BrowsingWindowStaysOnTopAndFreesItselfWhenClosed)
{
    // Heap windows that free themselves, watched through QPointer, which turns null once they are
    // deleted.
    QPointer<TWinFrm> first = new TWinFrm;
    QPointer<TWinFrm> second = new TWinFrm;
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    first->show();
    second->show();
    first->close();
    // Closing only schedules the deletion; sending the deferred-delete events carries it out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // Freeing one browsing window leaves the other open.
    EXPECT_TRUE(second->isVisible());
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

TEST(TResizeEdgesTest, FirstMatchingRuleGivesTheEdges)
{
    struct TCase
    {
        QPoint Pos;
        Qt::Edges Expected;
    };
    const Qt::Edges none;
    const Qt::Edges topLeft = Qt::TopEdge | Qt::LeftEdge, topRight = Qt::TopEdge | Qt::RightEdge;
    const Qt::Edges bottomRight = Qt::BottomEdge | Qt::RightEdge, bottomLeft = Qt::BottomEdge | Qt::LeftEdge;
    // A window 200 wide and 100 high.
    const TCase cases[] = {
        {{0, 0}, topLeft},       {{9, 9}, topLeft},          {{10, 9}, none},         {{9, 10}, none},
        {{191, 0}, topRight},    {{199, 9}, topRight},       {{190, 9}, none},        {{191, 10}, none},
        {{191, 91}, bottomRight}, {{199, 99}, bottomRight},  {{190, 91}, none},       {{191, 90}, none},
        {{9, 91}, bottomLeft},   {{0, 99}, bottomLeft},      {{10, 91}, none},
        {{4, 50}, Qt::LeftEdge}, {{5, 50}, none},            {{0, 10}, Qt::LeftEdge}, {{4, 90}, Qt::LeftEdge},
        {{100, 4}, Qt::TopEdge}, {{100, 5}, none},
        {{196, 50}, Qt::RightEdge}, {{195, 50}, none},       {{199, 90}, Qt::RightEdge},
        {{100, 96}, Qt::BottomEdge}, {{100, 95}, none},      {{10, 99}, Qt::BottomEdge},
        {{100, 50}, none},
    };
    // Corners are checked first and are 10 pixels square, 0 to 9 from each side, so 9, 9 is
    // top-left while 10, 9 and 9, 10 are not. Sides are 5 pixels deep, 0 to 4 or 195 to 199 across
    // and 95 to 99 down. So 0, 10 is a left edge once outside the corner, and 10, 99 is a bottom
    // edge.
    for (const TCase &c : cases)
        EXPECT_EQ(TFormBase::ResizeEdges(c.Pos, QSize(200, 100)), c.Expected) << c.Pos.x() << "," << c.Pos.y();
}

TEST_F(TBaseWindowsTest, BorderlessWindowOffersItsEdgesToThePointer)
{
    const auto hover = [](QWidget &window, QPoint pos) {
        // A synthetic move with no button pressed, sent straight to the window; the cursor shape
        // the window set is then read back.
        QMouseEvent move(QEvent::MouseMove, pos, window.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
        return window.cursor().shape();
    };
    TaFrm borderless;
    borderless.setWindowFlag(Qt::FramelessWindowHint);
    borderless.resize(200, 100);
    borderless.show();
    // On a frameless window the pointer near a side gets the matching size cursor, and in the
    // middle it gets the arrow.
    EXPECT_EQ(hover(borderless, {2, 50}), Qt::SizeHorCursor);
    EXPECT_EQ(hover(borderless, {100, 98}), Qt::SizeVerCursor);
    EXPECT_EQ(hover(borderless, {198, 98}), Qt::SizeFDiagCursor);
    EXPECT_EQ(hover(borderless, {198, 2}), Qt::SizeBDiagCursor);
    EXPECT_EQ(hover(borderless, {100, 50}), Qt::ArrowCursor);

    TaFrm framed;
    framed.resize(200, 100);
    framed.show();
    // A framed window keeps the arrow at its edge.
    EXPECT_EQ(hover(framed, {2, 50}), Qt::ArrowCursor);
}

} // namespace
