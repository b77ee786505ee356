/*
 * Returns the process's single notifier, built on the first call.
 */
#include "documents/tauditnotifier.h"

TAuditNotifier &TAuditNotifier::Instance()
{
    static TAuditNotifier notifier;
    return notifier;
}
