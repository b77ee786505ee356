// Screens of the goods windows and pickers over a small factory's master data: the materials
// window, the products window with the bill of materials of the current product, the materials
// picker and the products picker.
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tclasstree.h"
#include "masterdata/ui/tgoodspane.h"
#include "masterdata/ui/tmaterialgrid.h"
#include "masterdata/ui/tmaterialsinfofrm.h"
#include "masterdata/ui/tmaterialspickfrm.h"
#include "masterdata/ui/tproductsinfofrm.h"
#include "masterdata/ui/tproductspickfrm.h"

#include <QSqlQuery>

namespace {

// Runs sql on Database with named parameters, none by default.
void Run(const QString &sql, const TDBParameters &params = {})
{
    Database->ExecSQL(sql, params);
}

// Adds the classes whose codes are missing, so other screens' catalogues stay as they are.
void AddClasses(const QString &table, const QList<QPair<QString, QString>> &classes)
{
    // Each code is looked up in table by its own count query, and only a count of zero leads to
    // the insert.
    for (const auto &[code, name] : classes) {
        QSqlQuery found = Database->Select(QStringLiteral("select count(*) from %1 where Code=:Code").arg(table),
                                           {{QStringLiteral("Code"), code}});
        found.next();
        const bool missing = found.value(0).toInt() == 0;
        // The count query is finished before the insert on the same table runs.
        found.finish();
        if (missing)
            Run(QStringLiteral("insert into %1(Code,Name) values(:Code,:Name)").arg(table),
                {{QStringLiteral("Code"), code}, {QStringLiteral("Name"), name}});
    }
}

// Empties the goods, then in one transaction adds the classes, six materials, two products and
// seven bill of materials lines, committing after the last.
void Fill()
{
    TScreenDatabase::InstallEmptyGoods();
    TTransaction transaction(*Database);
    // Every ClassId the materials below use (0000, 0100, 0101, 01, 03) is among these codes, and
    // the products' 0000 and 0001 are among those of the next call.
    AddClasses(QStringLiteral("materialclass"), {{"00", "原材料"},
                                                 {"0000", "钢材"},
                                                 {"01", "紧固件"},
                                                 {"0100", "螺栓"},
                                                 {"0101", "螺母"},
                                                 {"03", "包装材料"}});
    AddClasses(QStringLiteral("productclass"), {{"00", "成品"}, {"0000", "机柜"}, {"0001", "支架"}});
    // Each string is spliced as SQL text into the insert below, in its column order: Id, ClassId,
    // LookId, Code, Name, S1 to S5, Price and Stock; text values carry their own quotes.
    const QStringList materials = {
        "1, '0000', 'LZGB', 'GB-1500', '冷轧钢板', '1.5mm×1250×2500', 'SPCC', '宝钢', '张', '张', 286.50, 40",
        "2, '0000', 'DXGB', 'GB-1200', '镀锌钢板', '1.2mm×1220×2440', 'DX51D', '鞍钢', '张', '张', 231.00, 25",
        "3, '0100', 'LSM830', 'LS-0830', '六角螺栓 M8×30', 'M8×30 8.8级 镀锌', 'GB/T 5783', '东明', '500只/盒', '只', 0.35, 1200",
        "4, '0101', 'BXGLM6', 'LM-06', '不锈钢螺母 M6', 'M6 A2-70', 'GB/T 6170', '东明', '1000只/盒', '只', 0.12, 3000",
        "5, '01', 'JL', 'JL-100', '铰链', '100mm 冷轧', '', '永丰', '', '只', 3.80, 160",
        "6, '03', 'BZZX', 'ZX-600', '包装纸箱', '600×600×1000 五层', '', '华丰纸业', '', '个', 12.00, 80",
    };
    for (const QString &values : materials)
        Run(QStringLiteral("insert into Materials (Id, ClassId, LookId, Code, Name, S1, S2, S3, S4, S5, Price, Stock) "
                           "values (%1)")
                .arg(values));
    Run(QStringLiteral("insert into Products (Id, ClassId, LookId, Code, Name, S1, S5) values "
                       "(1, '0000', 'JG', 'P001', '机柜', '600×600×2000 42U', '台')"));
    Run(QStringLiteral("insert into Products (Id, ClassId, LookId, Code, Name, S1, S5) values "
                       "(2, '0001', 'ZJ', 'P002', '支架', '壁挂 L型 300mm', '套')"));
    // Columns are Id, ProductId, MaterialId, Qty and Notes: product 1 uses materials 1, 3, 4, 5
    // and 6, and product 2 uses half of material 2 and six of material 3.
    const QStringList bom = {"1, 1, 1, 4, '侧板、顶板'", "2, 1, 3, 48, ''", "3, 1, 4, 48, ''", "4, 1, 5, 4, '前门'",
                             "5, 1, 6, 1, ''",           "6, 2, 2, 0.5, ''", "7, 2, 3, 6, '墙面固定'"};
    for (const QString &values : bom)
        Run(QStringLiteral("insert into productbom (Id, ProductId, MaterialId, Qty, Notes) values (%1)").arg(values));
    transaction.Commit();
}

const TScreenRegistry MaterialsWindow("masterdata_windows_materials", [] {
    Fill();
    auto form = std::make_unique<TMaterialsInfoFrm>();
    form->resize(1000, 560);
    // All class levels are expanded so the whole catalogue shows.
    form->Pane()->Tree()->expandAll();
    return std::unique_ptr<QWidget>(std::move(form));
});

const TScreenRegistry ProductsWindow("masterdata_windows_products", [] {
    Fill();
    auto form = std::make_unique<TProductsInfoFrm>();
    // A maximized or minimized window would not show the size set next, so its state is cleared
    // first.
    form->setWindowState(Qt::WindowNoState);
    form->resize(1000, 640);
    form->Pane()->Tree()->expandAll();
    return std::unique_ptr<QWidget>(std::move(form));
});

const TScreenRegistry MaterialsPicker("masterdata_windows_pick_materials", [] {
    Fill();
    auto picker = std::make_unique<TMaterialsPickFrm>();
    picker->Pane()->Tree()->expandAll();
    // Class 01 holds material 5 itself, and its subclasses 0100 and 0101 hold materials 3 and 4.
    picker->Pane()->Tree()->SelectCode(QStringLiteral("01"));
    return std::unique_ptr<QWidget>(std::move(picker));
});

const TScreenRegistry ProductsPicker("masterdata_windows_pick_products", [] {
    Fill();
    auto picker = std::make_unique<TProductsPickFrm>();
    picker->Pane()->Tree()->expandAll();
    return std::unique_ptr<QWidget>(std::move(picker));
});

} // namespace
