// Screens of operators and rights: the properties dialog of an existing operator and the
// password change.
#include "tscreenregistry.h"

#include "users/trights.h"
#include "users/ui/toperatoreditorfrm.h"
#include "users/ui/tpasswordchangerfrm.h"

namespace {

const TScreenRegistry OperatorEditor("users_operator_editor", [] {
    auto dialog = std::make_unique<TOperatorEditorFrm>();
    for (const TRights::TRight &right : TRights::All())
        dialog->AddRightItem(right.Caption, right.Code);
    dialog->SetUserId(QStringLiteral("wang"));
    dialog->SetEmpName(QStringLiteral("王建华"));
    dialog->SetEmpTel(QStringLiteral("13857100001"));
    dialog->SetEmpNote(QStringLiteral("仓库保管员"));
    dialog->SetRights(QStringLiteral(",1,,2,,3,,9,,10,,11,,10002,"));
    return std::unique_ptr<QWidget>(std::move(dialog));
});

const TScreenRegistry PasswordChanger("users_password_changer", [] {
    auto dialog = std::make_unique<TPasswordChangerFrm>();
    dialog->SetUserId(QStringLiteral("wang"));
    return std::unique_ptr<QWidget>(std::move(dialog));
});

} // namespace
