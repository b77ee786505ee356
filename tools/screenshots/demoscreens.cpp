// The demo factory as a newcomer first sees it (lanhe-admin create --demo): the main window with
// the stock panel, the running orders and what they are short of. The README shows these.
#include "tofficescreen.h"
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "documents/tdemodata.h"
#include "production/ui/tmrlreportfrm.h"
#include "production/ui/ttouchansinfofrm.h"

namespace {

// A fixed day, so the pictures stay the same from run to run.
void InstallDemo()
{
    TScreenDatabase::InstallEmptyGoods();
    for (const char *table : {"materialclass", "productclass"})
        Database->Execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    Database->Execute(QStringLiteral("update operator set Menus=:Menus where LoginId='sa'"),
                      {{QStringLiteral("Menus"),
                        QStringLiteral("原料入库=24,20\r\n领料出库=124,20\r\n成品入库=224,20\r\n"
                                       "原材料=24,120\r\n产品资料(BOM)=124,120\r\n投产=24,220\r\n"
                                       "物料需求清单=124,220\r\n生产进度查询=224,220")}});
    TDemoData(*Database).Fill(QDate(2026, 12, 13));
}

const TScreenRegistry Main("demo_main", [] {
    InstallDemo();
    return TOfficeScreen::LoggedInMainWindow();
});

const TScreenRegistry Orders("demo_orders", [] {
    InstallDemo();
    auto form = std::make_unique<TTouchansInfoFrm>();
    // Wide enough for every column, the states at the right end.
    form->resize(1640, 560);
    return std::unique_ptr<QWidget>(std::move(form));
});

const TScreenRegistry Requirements("demo_requirements", [] {
    InstallDemo();
    auto form = std::make_unique<TMRLreportFrm>();
    form->resize(1180, 560);
    return std::unique_ptr<QWidget>(std::move(form));
});

} // namespace
