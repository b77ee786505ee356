#include "core/ui/thelpviewer.h"

#include "core/tapppaths.h"
#include "core/ui/tshellopen.h"

#include <QFileInfo>
#include <QUrl>

void THelpViewer::Open(const QString &topic)
{
    if (topic.isEmpty())
        return;
    const QFileInfo page(TAppPaths::File(QStringLiteral("help/%1.html").arg(topic)));
    if (!page.isFile())
        return;
    TShellOpen::Open(QUrl::fromLocalFile(page.absoluteFilePath()));
}
