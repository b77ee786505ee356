#include "core/ui/thelpviewer.h"

#include "core/tapppaths.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

THelpViewer::TOpener g_opener;

} // namespace

void THelpViewer::Open(const QString &topic)
{
    if (topic.isEmpty())
        return;
    const QFileInfo page(TAppPaths::File(QStringLiteral("help/%1.html").arg(topic)));
    if (!page.isFile())
        return;
    const QUrl url = QUrl::fromLocalFile(page.absoluteFilePath());
    if (g_opener)
        g_opener(url);
    else
        QDesktopServices::openUrl(url);
}

THelpViewer::TOpener THelpViewer::SetOpener(TOpener opener)
{
    TOpener previous = std::move(g_opener);
    g_opener = std::move(opener);
    return previous;
}
