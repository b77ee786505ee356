/*
 * Keeps one process-wide rights check and turns a missing right into a notice followed by either a
 * silent abort or false.
 */
#include "core/trightscheck.h"

#include "core/eabort.h"
#include "core/tprompter.h"

namespace {

const TRightsCheck *g_current = nullptr;

} // namespace

bool TRightsCheck::CheckRight(int code, bool abort) const
{
    if (HasRight(code))
        return true;
    ShowInfo(QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).").arg(code));
    if (abort)
        throw EAbort();
    return false;
}

const TRightsCheck *TRightsCheck::Current()
{
    return g_current;
}

const TRightsCheck *TRightsCheck::SetCurrent(const TRightsCheck *rights)
{
    const TRightsCheck *previous = g_current;
    g_current = rights;
    return previous;
}

void TRightsCheck::Require(int code)
{
    // With no check installed, the command is abandoned without the notice a missing right would
    // show.
    if (!g_current)
        throw EAbort();
    g_current->CheckRight(code, true);
}
