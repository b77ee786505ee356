/*
 * Maps a band kind to the name used in layout error messages; the list follows the enumeration
 * order, so at() indexes it by value.
 */
#include "reports/treportband.h"

#include <QStringList>

QString TReportBand::KindName(TKind kind)
{
    static const QStringList names = {QStringLiteral("报表标题区"), QStringLiteral("页眉区"),
        QStringLiteral("数据头区"), QStringLiteral("数据区"), QStringLiteral("数据尾区"),
        QStringLiteral("报表汇总区"), QStringLiteral("页脚区")};
    return names.at(kind);
}
