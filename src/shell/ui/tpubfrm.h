#pragma once

#include "core/ui/tcommandrunner.h"

#include <QString>

// The shared data module of the running program. While it lives, every error a command leaves
// unhandled reaches its HandleError.
class TPubFrm
{
public:
    TPubFrm();
    ~TPubFrm();
    TPubFrm(const TPubFrm &) = delete;
    TPubFrm &operator=(const TPubFrm &) = delete;

    // The application-wide handler of unexpected errors: shows the error and, when the operator
    // answers Yes, opens the error report for it. An error raised while its box or the report
    // is open is only shown, so one fault cannot pile up boxes.
    static void HandleError(QObject *sender, const TCommandRunner::TError &error);
    // The question of the error box for `message`.
    static QString ErrorQuestion(const QString &message);

private:
    TCommandRunner::THandler m_previousHandler;
};
