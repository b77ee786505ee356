#pragma once

#include "core/ui/tcommandrunner.h"

// The shared data module of the running program. While it lives, every error a command leaves
// unhandled reaches its HandleError.
class TPubFrm
{
public:
    TPubFrm();
    ~TPubFrm();
    TPubFrm(const TPubFrm &) = delete;
    TPubFrm &operator=(const TPubFrm &) = delete;

    // The application-wide handler of unexpected errors: shows the error's text.
    static void HandleError(QObject *sender, const TCommandRunner::TError &error);

private:
    TCommandRunner::THandler m_previousHandler;
};
