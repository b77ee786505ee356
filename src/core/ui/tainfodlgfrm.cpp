/*
 * Adds a Close button that rejects and a Help button; no OK button is set.
 */
#include "core/ui/tainfodlgfrm.h"

TAInfoDlgFrm::TAInfoDlgFrm(QWidget *owner)
    : TBaseDlgFrm(owner, CentreOnMainForm),
      m_close(AddButton(QStringLiteral("关闭"), [this] { reject(); })),
      m_help(AddButton(QStringLiteral("帮助"), [this] { ShowHelp(); }))
{
}
