// Screens of operators and rights: the operator list, the properties dialog of an existing
// operator (also about to clear his password), the login dialog and the password change.
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "users/toperatorset.h"
#include "users/trights.h"
#include "users/ui/tloginfrm.h"
#include "users/ui/toperatoreditorfrm.h"
#include "users/ui/toperatorsfrm.h"
#include "users/ui/tpasswordchangerfrm.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

// The screen database with a few operators besides "sa".
void InstallOperators()
{
    // Install runs first, so the operator set reads the screen database.
    TScreenDatabase::Install();
    TOperatorSet operators;
    // Operators are added only when the set reports it is empty, so a second maker in the same run
    // does not insert them again.
    if (!operators.IsEmpty())
        return;
    // The rights argument lists codes, each wrapped in commas: ",9,,10," holds codes 9 and 10.
    operators.AddOperator(QStringLiteral("wang"), QStringLiteral("1"), QStringLiteral(",1,,2,,3,,9,,10,,11,"),
                          QString(), QString(), QStringLiteral("王建华"));
    operators.AddOperator(QStringLiteral("li"), QStringLiteral("2"), QStringLiteral(",9,,10,"), QString(), QString(),
                          QStringLiteral("李丽"));
    operators.AddOperator(QStringLiteral("zhangwei"), QStringLiteral("3"), QStringLiteral(",7,,8,"), QString(),
                          QString(), QStringLiteral("张伟"));
}

// The operators are installed before the form is built, so its list shows them.
const TScreenRegistry Operators("users_operators", [] {
    InstallOperators();
    auto form = std::make_unique<TOperatorsFrm>(nullptr);
    // This relies on the form having a list named lvUsers with at least one row; the first row is
    // selected so the picture shows a selection.
    form->findChild<QListWidget *>(QStringLiteral("lvUsers"))->item(0)->setSelected(true);
    return std::unique_ptr<QWidget>(std::move(form));
});

// The maker captures clearPassword by value and fills the dialog directly through setters, without
// touching the database.
TScreenRegistry::TMaker OperatorEditor(bool clearPassword)
{
    return [clearPassword] {
        auto dialog = std::make_unique<TOperatorEditorFrm>();
        // An item is added for every right first, so SetRights has the items it marks.
        for (const TRights::TRight &right : TRights::All())
            dialog->AddRightItem(right.Caption, right.Code);
        dialog->SetUserId(QStringLiteral("wang"));
        dialog->SetEmpName(QStringLiteral("王建华"));
        dialog->SetEmpTel(QStringLiteral("13857100001"));
        dialog->SetEmpNote(QStringLiteral("仓库保管员"));
        dialog->SetRights(QStringLiteral(",1,,2,,3,,9,,10,,11,,10002,"));
        // The checkbox named chkClearPassword must exist; its state is the only difference between
        // the two editor screens.
        dialog->findChild<QCheckBox *>(QStringLiteral("chkClearPassword"))->setChecked(clearPassword);
        return std::unique_ptr<QWidget>(std::move(dialog));
    };
}

const TScreenRegistry Editor("users_operator_editor", OperatorEditor(false));
const TScreenRegistry EditorClearingPassword("users_operator_editor_clear_password", OperatorEditor(true));

// The login dialog is built after the operators are in place.
const TScreenRegistry Login("users_login", [] {
    InstallOperators();
    return std::unique_ptr<QWidget>(std::make_unique<TLoginFrm>());
});

// Only the user id is set; this dialog works without installing the screen database.
const TScreenRegistry PasswordChanger("users_password_changer", [] {
    auto dialog = std::make_unique<TPasswordChangerFrm>();
    dialog->SetUserId(QStringLiteral("wang"));
    return std::unique_ptr<QWidget>(std::move(dialog));
});

} // namespace
