/*
 * Holds the default caption texts in one static list and looks up a text by its key with a linear
 * scan.
 */
#include "schema/tdefaultcaptions.h"

const QList<QPair<int, QString>> &TDefaultCaptions::Texts()
{
    // A function-local static: it is built on the first call and then returned by reference for
    // the rest of the program.
    static const QList<QPair<int, QString>> texts = {
        // Products (1002, the class code, is not customisable).
        {1001, QStringLiteral("助查码")},
        {1003, QStringLiteral("货号")},
        {1004, QStringLiteral("品名")},
        {1005, QStringLiteral("规格")},
        {1006, QStringLiteral("型号")},
        {1007, QStringLiteral("品牌")},
        {1008, QStringLiteral("包装")},
        {1009, QStringLiteral("单位")},
        {1010, QStringLiteral("入库价")},
        {1011, QStringLiteral("出库价")},
        {1012, QStringLiteral("库存下限")},
        {1013, QStringLiteral("库存上限")},
        {1014, QStringLiteral("其他")},
        {1015, QStringLiteral("备注")},
        // Materials (1017, the class code, and 1025, the price, are not customisable).
        {1016, QStringLiteral("助查码")},
        {1018, QStringLiteral("货号")},
        {1019, QStringLiteral("品名")},
        {1020, QStringLiteral("规格")},
        {1021, QStringLiteral("型号")},
        {1022, QStringLiteral("品牌")},
        {1023, QStringLiteral("包装")},
        {1024, QStringLiteral("单位")},
        {1026, QStringLiteral("出库价")},
        {1027, QStringLiteral("库存下限")},
        {1028, QStringLiteral("库存上限")},
        {1029, QStringLiteral("其他")},
        // BOM lines.
        {1031, QStringLiteral("描述01")},
        {1032, QStringLiteral("描述02")},
        {1033, QStringLiteral("描述03")},
    };
    return texts;
}

QString TDefaultCaptions::Text(int key)
{
    // A key found in none of the pairs, such as 1002 or 1025, gives an empty string.
    for (const auto &[stored, text] : Texts()) {
        if (stored == key)
            return text;
    }
    return QString();
}
