// Screens of the production orders of a small cabinet factory: the order list with orders in every
// state (one just completed, still listed until the list is opened again), the order editor and
// the history of completed orders.
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "masterdata/ui/tproductclasstree.h"
#include "production/ttouchanset.h"
#include "production/ui/ttouchaneditorfrm.h"
#include "production/ui/ttouchanshistoryfrm.h"
#include "production/ui/ttouchansinfofrm.h"

#include <QSqlQuery>

namespace {

// Runs a complete SQL string with no bound parameters; the literal value lists below are pasted
// into it.
void Run(const QString &sql)
{
    Database->ExecSQL(sql);
}

void Fill()
{
    TScreenDatabase::InstallEmptyGoods();
    // Everything from here up to Commit runs in one transaction.
    TTransaction transaction(*Database);
    // Other screens' classes stay; these are added when missing.
    for (const auto &[code, name] : {std::pair{"01", "机柜"}, {"0101", "网络机柜"}, {"0102", "服务器机柜"},
                                     {"02", "配电箱"}, {"03", "支架"}}) {
        // The product classes are counted by code, so a class that is already present is not
        // inserted a second time.
        QSqlQuery found = Database->Select(QStringLiteral("select count(*) from productclass where Code=:Code"),
                                           {{QStringLiteral("Code"), QString::fromUtf8(code)}});
        found.next();
        const bool missing = found.value(0).toInt() == 0;
        // finish() releases the counting query before the insert runs on the same connection.
        found.finish();
        if (missing)
            Database->ExecSQL(QStringLiteral("insert into productclass (Code, Name) values (:Code, :Name)"),
                              {{QStringLiteral("Code"), QString::fromUtf8(code)}, {QStringLiteral("Name"), QString::fromUtf8(name)}});
    }
    // Each string is a literal SQL value list in column order, from Id to F3. A single quote
    // inside a text value would have to be doubled.
    const QStringList products = {
        "1, '0101', 'WLJG42', 'JG-6042', '网络机柜 42U', '600×600×2000', '冷轧钢板', '灰白', '玻璃门', '台', 42",
        "2, '0102', 'FWQJG42', 'JG-8042', '服务器机柜 42U', '800×1000×2000', '冷轧钢板', '黑色', '网孔门', '台', 42",
        "3, '0101', 'BGJG9', 'JG-6009', '壁挂机柜 9U', '600×450×500', '冷轧钢板', '黑色', '玻璃门', '台', 9",
        "4, '02', 'PDX12', 'PD-1200', '户外配电箱', '400×500×200', '不锈钢', '原色', '防雨', '台', 0",
        "5, '03', 'BGZJ', 'ZJ-300', '壁挂支架', 'L型 300mm', '镀锌钢板', '银色', '', '套', 0",
    };
    for (const QString &values : products)
        Run(QStringLiteral("insert into Products (Id, ClassId, LookId, Code, Name, S1, S2, S3, S4, S5, F3) "
                           "values (%1)")
                .arg(values));
    // The statuses are '完工' for orders 1 and 2, '执行' for 3, 4 and 8, '暂停' for 5, and '' for 6 and
    // 7. ComDate is null throughout. Order 8 already has 50 of its 50 done, ready to be completed
    // from the list.
    const QStringList orders = {
        "1, 1, 120, '华东数据中心项目', '2026-11-02 00:00:00', null, 120, '完工'",
        "2, 2, 40, '', '2026-11-10 00:00:00', null, 40, '完工'",
        "3, 3, 200, '电信批量订单,分两批交货', '2026-11-16 00:00:00', null, 80, '执行'",
        "4, 1, 60, '', '2026-11-20 00:00:00', null, 12, '执行'",
        "5, 4, 35, '等待不锈钢板到货', '2026-11-25 00:00:00', null, 0, '暂停'",
        "6, 5, 500, '', '2026-12-01 00:00:00', null, 0, ''",
        "7, 2, 24, '样机', '2026-12-03 00:00:00', null, 0, ''",
        "8, 3, 50, '', '2026-11-18 00:00:00', null, 50, '执行'",
    };
    // Every order refers to a product Id 1 to 5 inserted above.
    for (const QString &values : orders)
        Run(QStringLiteral("insert into touchans (Id, ProductId, Qty, Notes, TouDate, ComDate, ComQty, Status) "
                           "values (%1)")
                .arg(values));
    transaction.Commit();
}

const TScreenRegistry OrderList("production_orders", [] {
    Fill();
    auto form = std::make_unique<TTouchansInfoFrm>();
    // Wide enough for every column, the states at the right end.
    form->resize(1640, 400);
    // Completed from the list: it stays listed, marked "完工", until the list is opened again.
    form->TouchanSet()->Locate(QStringLiteral("Id"), 8);
    form->TouchanSet()->SetStatus(TTouchanSet::Completed);
    return std::unique_ptr<QWidget>(std::move(form));
});

const TScreenRegistry OrderEditor("production_orders_editor", [] {
    // No database is filled. The editor gets its quantity, date and notes directly, and they match
    // order 3.
    auto editor = std::make_unique<TTouchanEditorFrm>();
    editor->SetValues({200, QStringLiteral("2026-11-16"), QStringLiteral("电信批量订单,分两批交货")});
    return std::unique_ptr<QWidget>(std::move(editor));
});

const TScreenRegistry OrderHistory("production_orders_history", [] {
    Fill();
    auto form = std::make_unique<TTouchansHistoryFrm>();
    // Clearing any window state the form may set lets the 1640×400 size apply.
    form->setWindowState(Qt::WindowNoState);
    form->resize(1640, 400);
    // Every class node is expanded, so the picture shows the orders under each class.
    form->Tree()->expandAll();
    return std::unique_ptr<QWidget>(std::move(form));
});

} // namespace
