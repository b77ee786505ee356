/*
 * Adds OK, Cancel and Help in that order and makes OK the button that Ctrl+Enter clicks.
 */
#include "core/ui/tadlgfrm.h"

TADlgFrm::TADlgFrm(QWidget *owner)
    : TBaseDlgFrm(owner, CentreOnOwner),
      m_ok(AddButton(QStringLiteral("确定(&O)"), [this] { accept(); })),
      m_cancel(AddButton(QStringLiteral("取消"), [this] { reject(); })),
      m_help(AddButton(QStringLiteral("帮助"), [this] { ShowHelp(); }))
{
    SetOkButton(m_ok);
}
