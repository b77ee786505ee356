// The material requirement window over a door and window workshop: two products running, one
// paused, materials short and covered, some with requisitions on their way.
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "production/tmrlset.h"
#include "production/ttouchanset.h"
#include "production/ui/tmrlreportfrm.h"

namespace {

// Writes the workshop's products, materials, bills and orders, then builds the requirement form;
// the rows go in before the form is made.
std::unique_ptr<QWidget> RequirementWindow()
{
    // Empties the goods and order tables first, so the rows below are the only ones even after
    // other screens have drawn over the same database.
    TScreenDatabase::InstallEmptyGoods();
    // Each product gives Id, Code, Name and S1; S5 is fixed to '樘' in the statement for all three.
    const QList<QStringList> products = {
        {"1", "MC-0900", "铝合金平开门", "900×2100"},
        {"2", "CH-1215", "铝合金推拉窗", "1200×1500"},
        {"3", "FH-0800", "防火门", "800×2000"},
    };
    for (const QStringList &p : products)
        Database->Execute(QStringLiteral("insert into Products (Id, ClassId, Code, Name, S1, S5) values (:Id, '01', :Code, :Name, :S1, '樘')"),
                          {{QStringLiteral("Id"), p[0].toInt()}, {QStringLiteral("Code"), p[1]},
                           {QStringLiteral("Name"), p[2]}, {QStringLiteral("S1"), p[3]}});
    // Id, code, name, S1 to S5, stock, in transit (empty: none requested).
    const QList<QStringList> materials = {
        {"1", "XC-4040", "铝合金型材", "4040 L=6m", "6063-T5", "凤铝", "支", "支", "96", "40"},
        {"2", "BL-0005", "钢化玻璃", "5mm 透明", "GB 15763.2", "南玻", "片装", "㎡", "120", ""},
        {"3", "JL-0100", "铰链", "100mm 不锈钢", "HL-100", "固力", "20副/盒", "副", "640", ""},
        {"4", "MS-0085", "门锁", "85 锁体 执手", "YS-85", "雅洁", "10套/箱", "套", "12", "30"},
        {"5", "MF-3024", "密封胶条", "EPDM 12×8", "D型", "鼎基", "100米/卷", "米", "900", ""},
        {"6", "LS-0830", "六角螺栓", "M8×30 8.8级", "GB/T 5783", "东明", "500只/盒", "只", "12000", ""},
        {"7", "HL-0040", "滑轮", "40mm 双轮", "轴承钢", "坚朗", "50只/盒", "只", "80", "200"},
        {"8", "GB-0015", "冷轧钢板", "1.5mm×1250×2500", "SPCC", "宝钢", "20张/捆", "张", "8", "10"},
        {"9", "FH-0002", "防火棉", "50mm 岩棉板", "A级", "华美", "6片/包", "㎡", "0", ""},
    };
    // Apps is bound as null when the in-transit column is empty and as a number otherwise: glass
    // (row 2) gets null, locks (row 4) stock 12 with 30 in transit.
    for (const QStringList &m : materials)
        Database->Execute(QStringLiteral("insert into Materials (Id, ClassId, Code, Name, S1, S2, S3, S4, S5, Stock, Apps) "
                                         "values (:Id, '01', :Code, :Name, :S1, :S2, :S3, :S4, :S5, :Stock, :Apps)"),
                          {{QStringLiteral("Id"), m[0].toInt()}, {QStringLiteral("Code"), m[1]}, {QStringLiteral("Name"), m[2]},
                           {QStringLiteral("S1"), m[3]}, {QStringLiteral("S2"), m[4]}, {QStringLiteral("S3"), m[5]},
                           {QStringLiteral("S4"), m[6]}, {QStringLiteral("S5"), m[7]}, {QStringLiteral("Stock"), m[8].toDouble()},
                           {QStringLiteral("Apps"), m[9].isEmpty() ? QVariant() : QVariant(m[9].toDouble())}});
    // Product, material, quantity per unit of product.
    const QList<std::tuple<int, int, double>> lines = {
        {1, 1, 2.5}, {1, 2, 1.6}, {1, 3, 3}, {1, 4, 1}, {1, 5, 11.2}, {1, 6, 16},
        {2, 1, 1.8}, {2, 2, 1.55}, {2, 7, 4}, {2, 5, 9.4},
        {3, 8, 2}, {3, 9, 1.6}, {3, 3, 3}, {3, 4, 1},
    };
    // Bill line ids run 1 to 14 in list order; materials 1 to 5 each appear in two products'
    // bills.
    int id = 0;
    for (const auto &[product, material, qty] : lines)
        Database->Execute(QStringLiteral("insert into productbom (Id, ProductId, MaterialId, Qty) values (:Id, :ProductId, :MaterialId, :Qty)"),
                          {{QStringLiteral("Id"), ++id}, {QStringLiteral("ProductId"), product},
                           {QStringLiteral("MaterialId"), material}, {QStringLiteral("Qty"), qty}});
    // Product, quantity, state.
    const QList<std::tuple<int, double, QString>> orders = {
        {1, 40, TTouchanSet::Running}, {2, 60, TTouchanSet::Running}, {1, 20, TTouchanSet::Running},
        {3, 50, QStringLiteral("暂停")},
    };
    // Order ids restart at 1; product 1 has two running orders, 40 and 20, and the paused order of
    // product 3 carries a literal status. TouDate is the database's date at insert.
    id = 0;
    for (const auto &[product, qty, status] : orders)
        Database->Execute(QStringLiteral("insert into touchans (Id, ProductId, Qty, Status, TouDate) values (:Id, :ProductId, :Qty, :Status, GetDate())"),
                          {{QStringLiteral("Id"), ++id}, {QStringLiteral("ProductId"), product},
                           {QStringLiteral("Qty"), qty}, {QStringLiteral("Status"), status}});
    auto form = std::make_unique<TMRLreportFrm>();
    form->resize(1180, 420);
    return form;
}

// Construction only stores the maker under this name; RequirementWindow runs when that maker is
// called.
const TScreenRegistry Requirements("production_requirements", [] { return RequirementWindow(); });

} // namespace
