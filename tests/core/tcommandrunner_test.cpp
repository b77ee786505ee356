/*
 * Tests TCommandRunner, which runs a command and turns whatever it throws into a report. Run
 * returns false when the command throws. EAbort ends it with no report, and any other exception
 * goes to the installed handler as a class name and a message, together with the sender. With no
 * handler, or with one that throws, the message goes to the prompter. The fixture installs a
 * recording handler in its constructor and puts the previous one back in its destructor.
 */
#include "core/eabort.h"
#include "core/econverterror.h"
#include "core/edatabaseerror.h"
#include "core/ui/tcommandrunner.h"
#include "support/ttestprompter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class TCommandRunnerTest : public ::testing::Test
{
protected:
    TCommandRunnerTest()
        : m_previous(TCommandRunner::SetHandler([this](QObject *sender, const TCommandRunner::TError &error) {
              Senders.append(sender);
              Errors.append(error);
          }))
    {
    }
    ~TCommandRunnerTest() override { TCommandRunner::SetHandler(m_previous); }

    QList<QObject *> Senders;
    QList<TCommandRunner::TError> Errors;
    TTestPrompter Prompter;

private:
    TCommandRunner::THandler m_previous;
};

TEST_F(TCommandRunnerTest, AbortEndsTheCommandSilently)
{
    bool after = false;
    // The statement after the throw never runs, and Run reports false.
    EXPECT_FALSE(TCommandRunner::Run([&] {
        throw EAbort();
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_TRUE(Prompter.Texts.isEmpty());
    // A command that finishes returns true.
    EXPECT_TRUE(TCommandRunner::Run([] {}));
}

TEST_F(TCommandRunnerTest, EveryOtherErrorReachesTheHandlerWithItsClassAndText)
{
    QObject sender;
    struct TCase
    {
        std::function<void()> Throw;
        QString ClassName;
        QString Message;
    };
    // EDatabaseError joins its text and its statement with CRLF. A standard exception is named by
    // its type and gives its what() text, and a thrown int is named int and given a fixed text.
    const TCase cases[] = {
        {[] { throw EDatabaseError(QStringLiteral("no such table: goods"), QStringLiteral("select * from goods")); },
         QStringLiteral("EDatabaseError"), QStringLiteral("no such table: goods\r\nselect * from goods")},
        {[] { throw EConvertError(QStringLiteral("'12a'不是有效的整数")); }, QStringLiteral("EConvertError"),
         QStringLiteral("'12a'不是有效的整数")},
        {[] { throw std::out_of_range("index 7"); }, QStringLiteral("std::out_of_range"), QStringLiteral("index 7")},
        {[] { throw 42; }, QStringLiteral("int"), QStringLiteral("未知错误")},
    };
    for (const TCase &c : cases)
        EXPECT_FALSE(TCommandRunner::Run(c.Throw, &sender));
    ASSERT_EQ(Errors.size(), std::size(cases));
    for (qsizetype i = 0; i < Errors.size(); ++i) {
        EXPECT_EQ(Errors[i].ClassName, cases[i].ClassName);
        EXPECT_EQ(Errors[i].Message, cases[i].Message);
        EXPECT_EQ(Senders[i], &sender);
    }
}

TEST_F(TCommandRunnerTest, WithoutHandlerOrWhenItFailsTheErrorTextIsShown)
{
    TCommandRunner::SetHandler({});
    TCommandRunner::Run([] { throw EConvertError(QStringLiteral("端口必须是整数")); });
    // A handler that itself throws still leaves the original message shown, not the handler's own
    // error.
    TCommandRunner::SetHandler([](QObject *, const TCommandRunner::TError &) { throw std::runtime_error("broken"); });
    TCommandRunner::Run([] { throw EConvertError(QStringLiteral("数量必须是数字")); });
    EXPECT_EQ(Prompter.Texts, QStringList({QStringLiteral("端口必须是整数"), QStringLiteral("数量必须是数字")}));
}

TEST_F(TCommandRunnerTest, ConnectedButtonRunsItsCommandThroughTheRunner)
{
    QWidget window;
    auto *button = new QPushButton(&window);
    int runs = 0;
    // The sender reported is the button that emitted the signal, not the window passed as context.
    TCommandRunner::Connect(button, &QPushButton::clicked, &window, [&] {
        ++runs;
        throw EConvertError(QStringLiteral("日期格式不对"));
    });
    button->click();
    button->click();
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(Errors.size(), 2);
    EXPECT_EQ(Senders[0], button);
    EXPECT_EQ(Errors[0].Message, QStringLiteral("日期格式不对"));
}

// A control whose own key handling fails, as a screen's handler might.
class TFailingWidget : public QWidget
{
protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            throw EAbort();
        throw EDatabaseError(QStringLiteral("database is locked"));
    }
};

TEST_F(TCommandRunnerTest, ErrorsEscapingAnEventHandlerReachTheHandler)
{
    TFailingWidget widget;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // EAbort from a key handler is silent here as well.
    QCoreApplication::sendEvent(&widget, &escape);
    EXPECT_TRUE(Errors.isEmpty());
    // The database error leaving keyPressEvent reaches the handler with the widget as sender.
    QCoreApplication::sendEvent(&widget, &enter);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Senders[0], &widget);
    EXPECT_EQ(Errors[0].ClassName, QStringLiteral("EDatabaseError"));
}

} // namespace
