/*
 * Opens URLs through a replaceable opener, falling back to QDesktopServices when none is set;
 * OpenProgramFile first resolves the name within the program's folder.
 */
#include "core/ui/tshellopen.h"

#include "core/tapppaths.h"

#include <QDesktopServices>

namespace {

TShellOpen::TOpener g_opener;

} // namespace

void TShellOpen::Open(const QUrl &url)
{
    if (g_opener)
        g_opener(url);
    else
        QDesktopServices::openUrl(url);
}

void TShellOpen::OpenProgramFile(const QString &name)
{
    Open(QUrl::fromLocalFile(TAppPaths::File(name)));
}

TShellOpen::TOpener TShellOpen::SetOpener(TOpener opener)
{
    TOpener previous = std::move(g_opener);
    g_opener = std::move(opener);
    return previous;
}
