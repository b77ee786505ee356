#include "shell/ui/tpubfrm.h"

#include "core/tprompter.h"

TPubFrm::TPubFrm() : m_previousHandler(TCommandRunner::SetHandler(&TPubFrm::HandleError)) {}

TPubFrm::~TPubFrm()
{
    TCommandRunner::SetHandler(std::move(m_previousHandler));
}

void TPubFrm::HandleError(QObject *, const TCommandRunner::TError &error)
{
    TPrompter::Current()->Information(error.Message);
}
