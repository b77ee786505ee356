#include "core/ui/thelpviewer.h"

#include "core/tapppaths.h"
#include "core/ui/tshellopen.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString THelpViewer::PageFile(const QString &topic)
{
    if (topic.isEmpty())
        return QString();
    const QString name = topic + QStringLiteral(".html");
    const QDir folder(TAppPaths::File(QStringLiteral("help")));
    if (QFileInfo(folder.filePath(name)).isFile())
        return folder.absoluteFilePath(name);
    // Topics are named as the windows spell them ("main" by the window, "Main" by the tool
    // button); the page answers to any spelling, as on a system that ignores case.
    for (const QFileInfo &page : folder.entryInfoList({QStringLiteral("*.html")}, QDir::Files)) {
        if (page.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return page.absoluteFilePath();
    }
    return QString();
}

void THelpViewer::Open(const QString &topic)
{
    const QString page = PageFile(topic);
    if (!page.isEmpty())
        TShellOpen::Open(QUrl::fromLocalFile(page));
}
