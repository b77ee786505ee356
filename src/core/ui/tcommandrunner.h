#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

// Every menu item, button and double-click of the system runs its command through here, so a
// failing command never ends the process: EAbort ends it silently (a refused right, a cancelled
// choice) and every other error reaches the one application-wide handler.
class TCommandRunner
{
public:
    // What the handler learns about an error: the class it was raised with and its text.
    struct TError
    {
        QString ClassName;
        QString Message;
    };
    // `sender` is the object whose command failed (a button, a menu action, a window), or null.
    using THandler = std::function<void(QObject *sender, const TError &error)>;

    // Runs `command`; true when it ran to its end.
    template <typename Command>
    static bool Run(Command &&command, QObject *sender = nullptr)
    {
        try {
            std::forward<Command>(command)();
            return true;
        } catch (...) {
            HandleCurrentException(sender);
            return false;
        }
    }

    // Runs `command` whenever `signal` of `sender` fires, for as long as `context` lives; the
    // signal's arguments are not passed on.
    template <typename Sender, typename Signal>
    static QMetaObject::Connection Connect(Sender *sender, Signal signal, const QObject *context,
                                           std::function<void()> command)
    {
        QObject *source = sender;
        return QObject::connect(sender, signal, context,
                                [source, command = std::move(command)] { Run(command, source); });
    }

    // Passes the exception being handled to the handler; call it only inside a catch block.
    static void HandleCurrentException(QObject *sender);

    // Installs the application-wide handler and returns the one it replaces. Without one, the
    // error text is shown as a plain message.
    static THandler SetHandler(THandler handler);
};
