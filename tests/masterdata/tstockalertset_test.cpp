#include "core/tdatabase.h"
#include "masterdata/tstockalertset.h"
#include "tcaptionsdbtest.h"

#include <QStringList>

namespace {

class TStockAlertSetTest : public TCaptionsDbTest
{
};

// Which side a material's stock and limits put it on; 0 for none.
TEST_P(TStockAlertSetTest, ListsOnlyMaterialsOutsideALimitThatIsSet)
{
    const struct
    {
        const char *Code;
        QVariant Lower;
        QVariant Upper;
        QVariant Stock;
        int Side;
    } cases[] = {
        {"A01", 100, 500, 99.5, TStockAlertSet::BelowLower},
        {"A02", 100, 500, 100, 0},
        {"A03", 100, 500, 500, 0},
        {"A04", 100, 500, 500.5, TStockAlertSet::AboveUpper},
        {"A05", 20, QVariant(), QVariant(), TStockAlertSet::BelowLower}, // no stock yet counts as 0
        {"A06", QVariant(), QVariant(), -3, 0},                          // no limits at all
        {"A07", 0, 0, 7, 0},                                             // 0 is no limit
        {"A08", -5, -1, 3, 0},
        {"A09", 0, 10, 11, TStockAlertSet::AboveUpper},
        {"A10", 50, 10, 5, TStockAlertSet::BelowLower},
        {"A11", 50, 10, 30, TStockAlertSet::BelowLower}, // crossed limits, outside both: below
    };
    int id = 0;
    QStringList below;
    QStringList above;
    // Stored in reverse, listed by code.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        Db().Execute("insert into Materials (Id, Code, Name, F3, F4, Stock) values (:Id, :Code, '料', :F3, :F4, :Stock)",
                     {{"Id", ++id}, {"Code", it->Code}, {"F3", it->Lower}, {"F4", it->Upper}, {"Stock", it->Stock}});
    }
    for (const auto &c : cases) {
        if (c.Side == TStockAlertSet::BelowLower)
            below << c.Code;
        else if (c.Side == TStockAlertSet::AboveUpper)
            above << c.Code;
    }
    const auto codes = [](const TStockAlertSet &set) {
        QStringList listed;
        for (int row = 0; row < set.RecordCount(); ++row)
            listed << set.CodeFld()->AsStringAt(row);
        return listed;
    };

    TStockAlertSet set;
    set.OpenAlerts();
    EXPECT_EQ(set.SideCount(TStockAlertSet::BelowLower), below.size());
    EXPECT_EQ(set.SideCount(TStockAlertSet::AboveUpper), above.size());
    set.ShowSide(TStockAlertSet::BelowLower);
    EXPECT_EQ(codes(set), below);
    set.ShowSide(TStockAlertSet::AboveUpper);
    EXPECT_EQ(codes(set), above);
    // Opened again, it lists every side until one is chosen.
    set.OpenAlerts();
    EXPECT_EQ(set.RecordCount(), below.size() + above.size());
}

LANHE_DB_TEST_SUITE(TStockAlertSetTest);

} // namespace
