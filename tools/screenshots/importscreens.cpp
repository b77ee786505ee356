// The spreadsheet imports of a small cabinet factory starting out: its materials list, its
// products list and a month's production orders, each on every page of its wizard.
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "core/tapppaths.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "core/txlsxbook.h"
#include "grids/ui/timportpages.h"
#include "masterdata/ui/tmaterialimporterfrm.h"
#include "masterdata/ui/tproductimporterfrm.h"
#include "production/ui/ttouchanimportfrm.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

using TRows = QList<QVariantList>;

// A workbook in the program's folder as the factory's clerk typed it.
QString Workbook(const QString &name, const QStringList &titles, const TRows &rows)
{
    // Writes titles across row 0 and each entry of rows on the sheet row below its index, so
    // rows[0] goes to sheet row 1; double cells go in as numbers, null cells are skipped and any
    // other cell goes in as text, and the native form of the path is returned for the wizard's
    // file box.
    const QString path = TAppPaths::File(name);
    TXlsxBook book(path, false);
    for (int column = 0; column < titles.size(); ++column)
        book.WriteText(0, column, titles[column]);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            const QVariant &cell = rows[row][column];
            if (cell.typeId() == QMetaType::Double)
                book.WriteNumber(row + 1, column, cell.toDouble());
            else if (!cell.isNull())
                book.WriteText(row + 1, column, cell.toString());
        }
    }
    // The book is closed before its path is handed to the wizard, so the file is written out by
    // then.
    book.Close();
    return QDir::toNativeSeparators(path);
}

QString MaterialsWorkbook()
{
    // Seven rows over the eleven titles below; the item numbers are doubles and are written as
    // numbers, while class codes such as 0101 are text, which keeps the leading zero that a number
    // would lose.
    const TRows rows = {
        {QString("LSZ0830"), 1001.0, QString("六角螺栓"), QString("M8×30"), QString("GB/T 5783"), QString("东明"),
            QString("500只/盒"), QString("只"), 0.35, QString("0101"), QString("")},
        {QString("LSZ1040"), 1002.0, QString("六角螺栓"), QString("M10×40"), QString("GB/T 5783"), QString("东明"),
            QString("300只/盒"), QString("只"), 0.62, QString("0101"), QString("")},
        {QString("PDQ08"), 1003.0, QString("平垫圈"), QString("Φ8"), QString("GB/T 97.1"), QString("晋亿"),
            QString("1000只/袋"), QString("只"), 0.05, QString("0102"), QString("")},
        {QString("LZGB12"), 2001.0, QString("冷轧钢板"), QString("1.2×1250×2500"), QString("SPCC"), QString("宝钢"),
            QString(""), QString("张"), 168.0, QString("02"), QString("按张领用")},
        {QString("LZGB15"), 2002.0, QString("冷轧钢板"), QString("1.5×1250×2500"), QString("SPCC"), QString("宝钢"),
            QString(""), QString("张"), 206.5, QString("02"), QString("")},
        {QString("GHBL5"), 3001.0, QString("钢化玻璃门"), QString("5mm 600×1900"), QString(""), QString("信义"),
            QString("木箱"), QString("块"), 95.0, QString("03"), QString("")},
        {QString("FKT42"), 3002.0, QString("方孔条"), QString("42U"), QString(""), QString(""), QString("20根/捆"),
            QString("根"), 18.8, QString("03"), QString("")},
    };
    return Workbook(QStringLiteral("原料清单.xlsx"),
        {"助查码", "货号", "品名", "规格", "型号", "品牌", "包装", "单位", "价格", "分类编码(Id号)", "备注"}, rows);
}

QString ProductsWorkbook()
{
    // Four rows over nine titles, with no price column; here the item codes are text.
    const TRows rows = {
        {QString("WLJG42"), QString("JG-6042"), QString("网络机柜 42U"), QString("600×600×2000"), QString("冷轧钢板"),
            QString("灰白"), QString("玻璃门"), QString("台"), QString("0101")},
        {QString("FWQJG42"), QString("JG-8042"), QString("服务器机柜 42U"), QString("800×1000×2000"),
            QString("冷轧钢板"), QString("黑色"), QString("网孔门"), QString("台"), QString("0102")},
        {QString("BGJG9"), QString("JG-6009"), QString("壁挂机柜 9U"), QString("600×450×500"), QString("冷轧钢板"),
            QString("黑色"), QString("玻璃门"), QString("台"), QString("0101")},
        {QString("PDX12"), QString("PD-1200"), QString("户外配电箱"), QString("400×500×200"), QString("不锈钢"),
            QString("原色"), QString("防雨"), QString("台"), QString("02")},
    };
    return Workbook(QStringLiteral("产品清单.xlsx"),
        {"助查码", "货号", "品名", "规格", "型号", "品牌", "包装", "单位", "分类编码(Id号)"}, rows);
}

QString OrdersWorkbook()
{
    // Quantities are numbers; JG-9999 matches none of the four products FillProducts installs,
    // while each of the other four codes matches one.
    const TRows rows = {
        {QString("JG-6042"), QString("网络机柜 42U"), 120.0, QString("华东数据中心")},
        {QString("JG-8042"), QString("服务器机柜 42U"), 40.0, QString("")},
        {QString("JG-6009"), QString("壁挂机柜 9U"), 200.0, QString("电信批量订单")},
        {QString("PD-1200"), QString("户外配电箱"), 35.0, QString("")},
        {QString("JG-9999"), QString("样品(未建档)"), 2.0, QString("")},
    };
    return Workbook(QStringLiteral("十二月投产计划.xlsx"), {"货号", "产品名称", "投产数量", "客户"}, rows);
}

void FillProducts()
{
    // Empties the goods and, in one transaction, adds the four products whose codes the orders
    // workbook names, with the last value of each going to F3.
    TScreenDatabase::InstallEmptyGoods();
    TTransaction transaction(*Database);
    const QStringList products = {
        "1, '0101', 'WLJG42', 'JG-6042', '网络机柜 42U', '600×600×2000', '冷轧钢板', '灰白', '玻璃门', '台', 42",
        "2, '0102', 'FWQJG42', 'JG-8042', '服务器机柜 42U', '800×1000×2000', '冷轧钢板', '黑色', '网孔门', '台', 42",
        "3, '0101', 'BGJG9', 'JG-6009', '壁挂机柜 9U', '600×450×500', '冷轧钢板', '黑色', '玻璃门', '台', 9",
        "4, '02', 'PDX12', 'PD-1200', '户外配电箱', '400×500×200', '不锈钢', '原色', '防雨', '台', 0",
    };
    for (const QString &values : products)
        Database->ExecSQL(
            QStringLiteral("insert into Products (Id, ClassId, LookId, Code, Name, S1, S2, S3, S4, S5, F3) "
                           "values (%1)")
                .arg(values));
    transaction.Commit();
}

// The wizard on page `page` (0 to 3) over the workbook.
template <class TWizard>
std::unique_ptr<QWidget> WizardAt(int page, const QString &workbook)
{
    // The workbook path is entered before any step, then NextClick runs page times: page 0 stays
    // on the first page and page 3 reaches the fourth.
    auto wizard = std::make_unique<TWizard>();
    wizard->Pages()->FileEdit()->setText(workbook);
    for (int step = 0; step < page; ++step)
        wizard->NextClick();
    return wizard;
}

std::unique_ptr<QWidget> MaterialsAt(int page)
{
    // The goods are emptied on each call and the workbook is rewritten, so every page starts from
    // the same state.
    TScreenDatabase::InstallEmptyGoods();
    return WizardAt<TMaterialImporterFrm>(page, MaterialsWorkbook());
}

std::unique_ptr<QWidget> ProductsAt(int page)
{
    TScreenDatabase::InstallEmptyGoods();
    return WizardAt<TProductImporterFrm>(page, ProductsWorkbook());
}

std::unique_ptr<QWidget> OrdersAt(int page)
{
    // The orders need products to match against, so the products are installed instead of leaving
    // the goods empty.
    FillProducts();
    return WizardAt<TTouchanImportFrm>(page, OrdersWorkbook());
}

// The names number the pages 1 to 4, while the page argument runs from 0 to 3.
const TScreenRegistry Materials1("import_materials_1_prepare", [] { return MaterialsAt(0); });
const TScreenRegistry Materials2("import_materials_2_source", [] { return MaterialsAt(1); });
const TScreenRegistry Materials3("import_materials_3_mapping", [] { return MaterialsAt(2); });
const TScreenRegistry Materials4("import_materials_4_preview", [] { return MaterialsAt(3); });
const TScreenRegistry Products1("import_products_1_prepare", [] { return ProductsAt(0); });
const TScreenRegistry Products2("import_products_2_source", [] { return ProductsAt(1); });
const TScreenRegistry Products3("import_products_3_mapping", [] { return ProductsAt(2); });
const TScreenRegistry Products4("import_products_4_preview", [] { return ProductsAt(3); });
const TScreenRegistry Orders1("import_orders_1_file", [] { return OrdersAt(0); });
const TScreenRegistry Orders2("import_orders_2_sheet", [] { return OrdersAt(1); });
const TScreenRegistry Orders3("import_orders_3_columns", [] { return OrdersAt(2); });
const TScreenRegistry Orders4("import_orders_4_confirm", [] { return OrdersAt(3); });

} // namespace
