/*
 * Logs the main window in through a login step that always accepts, then fills a plain 1280×760
 * window with it, margins removed, owning it.
 */
#include "tofficescreen.h"

#include "shell/ui/tmainfrm.h"

#include <QVBoxLayout>

std::unique_ptr<QWidget> TOfficeScreen::LoggedInMainWindow()
{
    auto form = std::make_unique<TmainFrm>();
    form->SetLoginStep([](QWidget *) { return true; });
    form->LogIn();
    auto screen = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(screen.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form.release());
    screen->resize(1280, 760);
    return screen;
}
