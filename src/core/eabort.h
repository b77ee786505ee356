#pragma once

#include "core/eerror.h"

// Ends the current command silently (a refused right, a cancelled choice). The command runner
// swallows it; nothing is shown.
class EAbort : public EError
{
public:
    EAbort() : EError(QString()) {}
};
