/*
 * Builds an icon from the 16- and 32-pixel resource pictures of a name, skipping any missing size.
 */
#include "core/ui/ticons.h"

#include <QFile>

QIcon TIcons::Icon(const QString &name)
{
    QIcon icon;
    for (const char *size : {"16", "32"}) {
        const QString file = QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(size), name);
        if (QFile::exists(file))
            icon.addFile(file);
    }
    return icon;
}
