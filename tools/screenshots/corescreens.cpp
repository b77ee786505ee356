// Screens of the application core: the connection dialog (one picture per provider page) and
// the splash window.
#include "tscreenregistry.h"

#include "core/ui/tdbconfigfrm.h"
#include "core/ui/tsplashfrm.h"

#include <QComboBox>

namespace {

// Returns a maker that opens the connection dialog with its combo box named cbProvider set to row
// page; the dialog must hold a QComboBox of that name, as findChild's result is used without a
// check.
TScreenRegistry::TMaker ConnectionDialogOnPage(int page)
{
    return [page] {
        auto dialog = std::make_unique<TDBConfigFrm>();
        dialog->findChild<QComboBox *>(QStringLiteral("cbProvider"))->setCurrentIndex(page);
        return std::unique_ptr<QWidget>(std::move(dialog));
    };
}

// Each registry name carries the same index that it passes as page, 0 to 3.
const TScreenRegistry DbConfigSqlServer("core_dbconfig_0_sqlserver", ConnectionDialogOnPage(0));
const TScreenRegistry DbConfigJet("core_dbconfig_1_jet", ConnectionDialogOnPage(1));
const TScreenRegistry DbConfigDip("core_dbconfig_2_dip", ConnectionDialogOnPage(2));
const TScreenRegistry DbConfigPostgres("core_dbconfig_3_postgresql", ConnectionDialogOnPage(3));

// The splash is shown with its hint about waiting for the database connection.
const TScreenRegistry Splash("core_splash", [] {
    auto splash = std::make_unique<TSplashFrm>();
    splash->ShowHint(QStringLiteral("正在连接数据库,请稍候..."));
    return std::unique_ptr<QWidget>(std::move(splash));
});

} // namespace
