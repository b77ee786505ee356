// Screens of the application shell: the main window after "sa" logged in.
#include "tscreenregistry.h"

#include "core/tglobals.h"
#include "shell/ui/tmainfrm.h"
#include "users/toperator.h"

namespace {

const TScreenRegistry MainForm("shell_main", [] {
    static TOperator systemUser;
    systemUser.LoginId = QStringLiteral("sa");
    CurrentOperator = &systemUser;
    auto form = std::make_unique<TmainFrm>();
    form->SetLoginStep([](QWidget *) { return true; });
    form->LogIn();
    return std::unique_ptr<QWidget>(std::move(form));
});

} // namespace
