// Screens of the application shell: the main window after "sa" logged in.
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "shell/ui/tmainfrm.h"

namespace {

const TScreenRegistry MainForm("shell_main", [] {
    TScreenDatabase::Install();
    auto form = std::make_unique<TmainFrm>();
    form->SetLoginStep([](QWidget *) { return true; });
    form->LogIn();
    return std::unique_ptr<QWidget>(std::move(form));
});

} // namespace
