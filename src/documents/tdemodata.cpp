/*
 * Fills a newly created database with demonstration data in one transaction. It updates the
 * company row, then adds the class trees and one material per line, spec and brand. It adds
 * products with their bills of materials, production orders, requisitions, and finally documents:
 * an opening receipt, purchases, issues and product receipts. Each step seeds its own
 * QRandomGenerator from m_seed plus a fixed offset, so the same seed gives the same data and one
 * step's draws do not shift another's. Later steps read earlier rows back through Rows, and
 * AddOrders leaves m_orders for AddDocuments, so Fill has to call them in this order. Keys and
 * document numbers come from the counters in m_ids and m_codes, not from the database.
 */
#include "documents/tdemodata.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/ttransaction.h"
#include "documents/tstockdrift.h"
#include "schema/tschemaddl.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// One class of a tree. A four-character code sits under the two-character code it starts with.
struct TClassRow
{
    const char *Code;
    const char *Name;
};

// A line of materials: one name in several 规格, each from every brand of its class.
struct TMaterialLine
{
    // The four-character class the materials go into. Its first two characters choose the brands.
    const char *ClassCode;
    const char *Name;
    // Each spec is made once per brand of the class. The first line, with four specs and a class
    // that has two brands, gives eight materials.
    QStringList Specs;
    const char *Unit;
    // The base price that AddMaterials varies per material.
    double Price;
};

struct TProductLine
{
    const char *ClassCode;
    const char *Name;
    // One product is made per model, all with the line's name and price.
    QStringList Models;
    double Price;
};

// The parents come before their children, and rows are inserted in this order.
const TClassRow MaterialClasses[] = {
    {"01", "钢材"},       {"0101", "角钢"},     {"0102", "圆钢"},     {"0103", "钢板"},   {"0104", "钢管"},
    {"02", "五金件"},     {"0201", "螺栓"},     {"0202", "螺母"},     {"0203", "垫圈"},   {"0204", "铰链门锁"},
    {"03", "电气元件"},   {"0301", "电机"},     {"0302", "电线电缆"}, {"0303", "按钮指示灯"},
    {"0304", "接触器"},   {"0305", "断路器"},   {"04", "塑胶件"},     {"0401", "塑料粒子"},
    {"0402", "橡胶件"},   {"0403", "密封条"},   {"05", "包装材料"},   {"0501", "纸箱"},   {"0502", "缓冲材料"},
    {"0503", "标签"},     {"06", "辅料"},       {"0601", "油漆"},     {"0602", "焊材"},   {"0603", "润滑油脂"},
};

const TClassRow ProductClasses[] = {
    {"01", "配电设备"},     {"0101", "低压配电柜"}, {"0102", "动力配电箱"}, {"02", "控制设备"},
    {"0201", "变频控制柜"}, {"0202", "PLC 控制柜"}, {"03", "钣金结构件"},   {"0301", "设备机架"},
    {"0302", "操作台"},
};

// The order of lines, specs and brands fixes the material keys, starting from 1.
QList<TMaterialLine> MaterialLines()
{
    return {
        {"0101", "等边角钢", {"∠30×3", "∠40×4", "∠50×5", "∠63×6"}, "米", 12.5},
        {"0102", "热轧圆钢", {"Φ12", "Φ16", "Φ20"}, "米", 9.8},
        {"0103", "冷轧钢板", {"1.0mm", "1.5mm", "2.0mm"}, "张", 168},
        {"0104", "焊接钢管", {"DN20", "DN25", "DN32"}, "米", 15.6},
        {"0201", "外六角螺栓", {"M6×20", "M8×25", "M10×30", "M12×40"}, "个", 0.35},
        {"0202", "六角螺母", {"M6", "M8", "M10", "M12"}, "个", 0.08},
        {"0203", "平垫圈", {"Φ6", "Φ8", "Φ10"}, "个", 0.03},
        {"0204", "暗铰链", {"60型", "80型"}, "个", 6.5},
        {"0204", "平面门锁", {"MS603", "MS705"}, "把", 18},
        {"0301", "三相异步电机", {"0.75kW", "1.5kW", "2.2kW", "4kW"}, "台", 680},
        {"0302", "铜芯电线", {"BV1.5", "BV2.5", "BV4", "BV6"}, "米", 2.6},
        {"0302", "控制电缆", {"KVV 4×1.5", "KVV 7×1.5"}, "米", 7.2},
        {"0303", "按钮开关", {"LA38 红", "LA38 绿", "LA38 黄"}, "个", 8.5},
        {"0303", "指示灯", {"AD16 红", "AD16 绿"}, "个", 4.2},
        {"0304", "交流接触器", {"CJX2-0910", "CJX2-1810", "CJX2-3210"}, "个", 56},
        {"0305", "小型断路器", {"1P 16A", "2P 32A", "3P 63A"}, "个", 22},
        {"0305", "塑壳断路器", {"100A", "250A"}, "个", 380},
        {"0401", "ABS 粒子", {"本色", "黑色"}, "千克", 14.5},
        {"0402", "橡胶脚垫", {"Φ30", "Φ40"}, "个", 1.2},
        {"0403", "密封条", {"D型", "P型"}, "米", 3.4},
        {"0501", "五层瓦楞纸箱", {"600×400×400", "800×600×500"}, "个", 12},
        {"0502", "珍珠棉", {"10mm", "20mm"}, "张", 5.5},
        {"0503", "合格证标签", {"小号", "大号"}, "张", 0.05},
        {"0601", "环氧底漆", {"灰色", "铁红"}, "千克", 26},
        {"0601", "聚酯粉末涂料", {"RAL7035", "RAL7032"}, "千克", 32},
        {"0602", "焊丝 ER50-6", {"Φ0.8", "Φ1.0", "Φ1.2"}, "千克", 9.6},
        {"0603", "锂基润滑脂", {"2#", "3#"}, "千克", 18},
    };
}

// The brands a material of a top class comes in.
QStringList Brands(const QString &classCode)
{
    // Keyed by the two-character top class. It is built once, on first use.
    static const QHash<QString, QStringList> brands = {
        {"01", {"宝钢", "鞍钢"}},     {"02", {"晋亿", "东明"}},   {"03", {"正泰", "德力西", "施耐德"}},
        {"04", {"奇美", "中石化"}},   {"05", {"合兴", "本地"}},   {"06", {"金鱼", "大西洋"}},
    };
    // Only the first two characters are looked up, so "0302" finds "03". A class that is not in
    // the table yields an empty list, and its line produces no materials.
    return brands.value(classCode.left(2));
}

QList<TProductLine> ProductLines()
{
    return {
        {"0101", "GGD 低压配电柜", {"GGD1-08", "GGD2-15", "GGD3-30"}, 12800},
        {"0101", "MNS 抽出式开关柜", {"MNS-1000", "MNS-2000"}, 26500},
        {"0102", "XL-21 动力配电箱", {"XL21-04", "XL21-06", "XL21-08"}, 3600},
        {"0102", "户外防雨配电箱", {"PZ-400", "PZ-600"}, 1850},
        {"0201", "变频恒压供水控制柜", {"7.5kW", "15kW", "22kW"}, 9800},
        {"0201", "风机变频控制柜", {"11kW", "18.5kW"}, 8600},
        {"0202", "PLC 控制柜", {"S7-200", "S7-1200", "FX3U"}, 15200},
        {"0301", "设备机架", {"1200型", "1600型", "2000型"}, 2400},
        {"0302", "不锈钢操作台", {"单工位", "双工位"}, 4300},
        {"0302", "控制台", {"琴台式", "立式"}, 5600},
    };
}

// Every row of a statement, read before the caller inserts anything: PostgreSQL's driver drops
// the rest of a result when the same connection runs another statement.
QList<QVariantList> Rows(TDatabase &database, const QString &sql)
{
    // Each row holds every column by position. An empty result gives an empty list, so a caller's
    // .value(0).value(0) is an invalid QVariant that reads as 0.
    QList<QVariantList> rows;
    QSqlQuery query = database.Select(sql);
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows << row;
    }
    return rows;
}

// The day at the given hour and minute, in local time.
QDateTime At(const QDate &day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute));
}

} // namespace

TDemoData::TDemoData(TDatabase &database) : m_database(database)
{
}

// The parameters are named after the columns, and the statement is built from the same table and
// pairs. Anything other than one inserted row throws, which leaves Fill's transaction uncommitted.
void TDemoData::Insert(const QString &table, const QList<std::pair<QString, QVariant>> &values)
{
    TDBParameters parameters;
    for (const auto &[column, value] : values)
        parameters << TDBParameter{column, value};
    if (m_database.ExecSQL(TSchemaDdl::InsertStatement({table, values}), parameters) != 1)
        throw EError(QStringLiteral("演示数据没有写入表 %1.").arg(table));
}

void TDemoData::Fill(const QDate &today)
{
    // Sums the two counts in one statement. Any material or any product already stored refuses the
    // fill before anything is written.
    if (Rows(m_database, QStringLiteral("select (select count(*) from Materials)+(select count(*) from Products)"))
            .value(0).value(0).toInt() > 0)
        throw EError(QStringLiteral("数据库中已有原料或产品资料, 演示数据只能放入新建的数据库."));

    // Every insert below, and the company update, belong to this one transaction.
    TTransaction transaction(m_database);
    // The company is the existing row with Id 1, which is updated and not inserted.
    m_database.ExecSQL(QStringLiteral("update Company set CompanyName=:Name, Manager=:Manager, Tel=:Tel, Address=:Address, "
                                      "Zip=:Zip where Id=1"),
                       {{QStringLiteral("Name"), QStringLiteral("岚禾示范机电设备厂")},
                        {QStringLiteral("Manager"), QStringLiteral("王建国")},
                        {QStringLiteral("Tel"), QStringLiteral("0571-8888 6666")},
                        {QStringLiteral("Address"), QStringLiteral("浙江省杭州市余杭区工业园区兴业路 18 号")},
                        {QStringLiteral("Zip"), QStringLiteral("311100")}});
    // The order matters: products read the highest material Id, and orders read the highest
    // product Id. Requisitions read the materials' lower limits, and documents read the bills of
    // materials, the requisitions and m_orders.
    AddClasses();
    AddMaterials();
    AddProducts();
    AddOrders(today);
    AddRequisitions(today);
    AddDocuments(today);
    transaction.Commit();
    // The figures come from the documents just stored, through the sums an audit writes.
    TStockDrift(m_database).Fix();
}

void TDemoData::AddClasses()
{
    for (const TClassRow &row : MaterialClasses)
        Insert(QStringLiteral("materialclass"), {{QStringLiteral("Code"), QString::fromUtf8(row.Code)},
                                                 {QStringLiteral("Name"), QString::fromUtf8(row.Name)}});
    for (const TClassRow &row : ProductClasses)
        Insert(QStringLiteral("productclass"), {{QStringLiteral("Code"), QString::fromUtf8(row.Code)},
                                                {QStringLiteral("Name"), QString::fromUtf8(row.Name)}});
}

void TDemoData::AddMaterials()
{
    QRandomGenerator random(m_seed);
    // Counts the materials in insertion order and serves as their key, so keys run from 1 without
    // gaps.
    int id = 0;
    for (const TMaterialLine &line : MaterialLines()) {
        const QString classCode = QString::fromUtf8(line.ClassCode);
        for (int s = 0; s < line.Specs.size(); ++s) {
            for (const QString &brand : Brands(classCode)) {
                ++id;
                // The factor is 0.90, 0.95, 1.00, 1.05 or 1.10, and the result is rounded to
                // cents. A base of 12.5 drawn at 1.10 gives 13.75.
                const double price = std::round(line.Price * (0.9 + 0.05 * random.bounded(5)) * 100) / 100;
                // Every third material has no limits, as in a real catalogue.
                const bool limited = id % 3 != 0;
                // The lower limit is a whole number from 20 to 99.
                const double low = std::round(20 + random.bounded(80));
                // Id 7 in class "0101" gets LookId "M0007" and Code "0101-007". F2 is the price
                // times 1.15 rounded to cents, so 13.75 gives 15.81. F4 is ten times the lower
                // limit F3. Stock starts at 0 and is set after the commit.
                Insert(QStringLiteral("Materials"),
                       {{QStringLiteral("Id"), id},
                        {QStringLiteral("ClassId"), classCode},
                        {QStringLiteral("LookId"), QStringLiteral("M%1").arg(id, 4, 10, QLatin1Char('0'))},
                        {QStringLiteral("Code"), QStringLiteral("%1-%2").arg(classCode).arg(id, 3, 10, QLatin1Char('0'))},
                        {QStringLiteral("Name"), QString::fromUtf8(line.Name)},
                        {QStringLiteral("S1"), line.Specs[s]},
                        {QStringLiteral("S3"), brand},
                        {QStringLiteral("S5"), QString::fromUtf8(line.Unit)},
                        {QStringLiteral("Price"), price},
                        {QStringLiteral("F2"), std::round(price * 115) / 100},
                        {QStringLiteral("F3"), limited ? QVariant(low) : QVariant(QMetaType::fromType<double>())},
                        {QStringLiteral("F4"), limited ? QVariant(low * 10) : QVariant(QMetaType::fromType<double>())},
                        {QStringLiteral("Stock"), 0.0}});
            }
        }
    }
}

void TDemoData::AddProducts()
{
    QRandomGenerator random(m_seed + 1);
    // Material keys run from 1 without gaps, so the highest Id is also the count. 1 +
    // bounded(count) therefore always names a stored material.
    const int materialCount = Rows(m_database, QStringLiteral("select max(Id) from Materials")).value(0).value(0).toInt();
    int id = 0;
    int lineId = 0;
    for (const TProductLine &line : ProductLines()) {
        for (const QString &model : line.Models) {
            // Product keys also run from 1, giving LookId "P007" and Code "CP-007" for the seventh
            // product.
            ++id;
            Insert(QStringLiteral("Products"),
                   {{QStringLiteral("Id"), id},
                    {QStringLiteral("ClassId"), QString::fromUtf8(line.ClassCode)},
                    {QStringLiteral("LookId"), QStringLiteral("P%1").arg(id, 3, 10, QLatin1Char('0'))},
                    {QStringLiteral("Code"), QStringLiteral("CP-%1").arg(id, 3, 10, QLatin1Char('0'))},
                    {QStringLiteral("Name"), QString::fromUtf8(line.Name)},
                    {QStringLiteral("S1"), model},
                    {QStringLiteral("S5"), QStringLiteral("台")},
                    {QStringLiteral("F2"), line.Price}});
            // Six to eleven different materials per product.
            QList<int> used;
            const int lines = 6 + random.bounded(6);
            // Draws until the product has the planned number of distinct materials. A repeated
            // draw is skipped and does not count.
            while (used.size() < lines) {
                const int material = 1 + random.bounded(materialCount);
                if (used.contains(material))
                    continue;
                used << material;
                // With one chance in three, the quantity is in half units from 0.5 to 10.
                // Otherwise it is a whole number from 1 to 12.
                const double qty = random.bounded(3) == 0 ? 0.5 * (1 + random.bounded(20)) : 1 + random.bounded(12);
                // lineId runs on across all products, so the bill of materials keys are 1, 2, 3
                // and so on over the whole table.
                Insert(QStringLiteral("productbom"), {{QStringLiteral("Id"), ++lineId},
                                                      {QStringLiteral("ProductId"), id},
                                                      {QStringLiteral("MaterialId"), material},
                                                      {QStringLiteral("Qty"), qty}});
            }
        }
    }
}

// The counter is keyed by table plus prefix and month, so each table starts again at 0001 every
// month. The third requisition of a month ends in "0003".
QString TDemoData::NextCode(const QString &table, const QString &prefix, const QDate &day)
{
    const QString month = prefix + day.toString(QStringLiteral("yyMM"));
    return month + QStringLiteral("%1").arg(++m_codes[table + month], 4, 10, QLatin1Char('0'));
}

void TDemoData::AddDocument(const QString &table, const QString &lineTable, QList<std::pair<QString, QVariant>> header,
                            const QList<QList<std::pair<QString, QVariant>>> &lines, const QDateTime &at, bool audited)
{
    // The master key counts per table from 1. The line keys below count per line table and
    // continue across documents.
    const int id = ++m_ids[table];
    // An audited document is checked two hours after it was written, so one written at 08:00 is
    // checked at 10:00.
    const QDateTime checked = at.addSecs(2 * 3600);
    // The key goes first and the shared columns last, after the kind's own header columns.
    header.prepend({QStringLiteral("Id"), id});
    header << std::pair{QStringLiteral("BizDate"), QVariant(at)} << std::pair{QStringLiteral("Billman"), QVariant(QStringLiteral("sa"))}
           << std::pair{QStringLiteral("BillTime"), QVariant(at)}
           << std::pair{QStringLiteral("Checkman"), audited ? QVariant(QStringLiteral("sa")) : QVariant(QMetaType::fromType<QString>())}
           << std::pair{QStringLiteral("CheckTime"), audited ? QVariant(checked) : QVariant(QMetaType::fromType<QDateTime>())};
    Insert(table, header);
    // Each line is taken by value, so prepending MastId and dlId leaves the caller's lists
    // unchanged.
    for (QList<std::pair<QString, QVariant>> line : lines) {
        line.prepend({QStringLiteral("MastId"), id});
        line.prepend({QStringLiteral("dlId"), ++m_ids[lineTable]});
        Insert(lineTable, line);
    }
}

void TDemoData::AddOrders(const QDate &today)
{
    QRandomGenerator random(m_seed + 2);
    // The highest product Id is also the product count, since product keys run from 1 without
    // gaps.
    const int products = Rows(m_database, QStringLiteral("select max(Id) from Products")).value(0).value(0).toInt();
    // Oldest first: finished, then running, paused, and the newest not started yet.
    const QList<std::pair<QString, int>> states = {{QStringLiteral("完工"), 8}, {QStringLiteral("执行"), 14},
                                                   {QStringLiteral("暂停"), 4}, {QStringLiteral(""), 8}};
    // The 34 orders are numbered in status order. The last eight have an empty status, meaning not
    // started.
    int id = 0;
    for (const auto &[status, number] : states) {
        for (int i = 0; i < number; ++i) {
            ++id;
            // Integer division spreads the orders over 28 days. Id 1 gives today−28, Id 17 gives
            // 17·28/34 = 14 and so today−14, and Id 34 gives today.
            const QDate placed = today.addDays(-28 + id * 28 / 34);
            // The product is 1 to the product count, and the quantity is 2 to 13. Orders are kept
            // in m_orders for AddDocuments.
            const TOrder order{id, 1 + int(random.bounded(products)), double(2 + random.bounded(12)), status, placed};
            m_orders << order;
            // The note combines today's yyMM with 100 plus the Id. Only finished orders get a
            // completion time: six days after placing, at 17:00.
            Insert(QStringLiteral("touchans"),
                   {{QStringLiteral("Id"), order.Id},
                    {QStringLiteral("ProductId"), order.ProductId},
                    {QStringLiteral("Qty"), order.Qty},
                    {QStringLiteral("Notes"), QStringLiteral("客户订单 SO%1").arg(today.toString("yyMM") + QString::number(100 + id))},
                    {QStringLiteral("TouDate"), At(placed, 8, 30)},
                    {QStringLiteral("ComDate"), status == QStringLiteral("完工") ? QVariant(At(placed.addDays(6), 17, 0))
                                                                                 : QVariant(QMetaType::fromType<QDateTime>())},
                    {QStringLiteral("ComQty"), 0.0},
                    {QStringLiteral("Status"), status}});
        }
    }
}

void TDemoData::AddRequisitions(const QDate &today)
{
    QRandomGenerator random(m_seed + 3);
    int id = 0;
    // Only materials with a lower limit qualify, taken in Id order.
    for (const QVariantList &material :
         Rows(m_database, QStringLiteral("select Id, F3 from Materials where F3 is not null order by Id"))) {
        // The check comes before the increment, so at most 16 requisitions are written.
        if (id == 16)
            break;
        // Each candidate is chosen with one chance in four.
        if (random.bounded(4) != 0)
            continue;
        ++id;
        // Requisition 1 falls on today−24 and requisition 16 on today−9.
        const QDate day = today.addDays(-25 + id);
        // The first 13 are audited. Number 5 is also cancelled, so it is audited and cancelled and
        // gets no purchase.
        const bool audited = id <= 13;
        const bool cancelled = id == 5;
        // The quantity is the lower limit times 3 to 7, rounded.
        Insert(QStringLiteral("materialsapp"),
               {{QStringLiteral("Id"), id},
                {QStringLiteral("Code"), NextCode(QStringLiteral("materialsapp"), QStringLiteral("MA"), day)},
                {QStringLiteral("AppDate"), At(day, 9, 0)},
                {QStringLiteral("MaterialId"), material[0].toInt()},
                {QStringLiteral("Qty"), std::round(material[1].toDouble() * (3 + random.bounded(5)))},
                {QStringLiteral("Notes"), QStringLiteral("补充库存")},
                {QStringLiteral("Billman"), QStringLiteral("sa")},
                {QStringLiteral("BillTime"), At(day, 9, 0)},
                {QStringLiteral("Checkman"), audited ? QVariant(QStringLiteral("sa")) : QVariant(QMetaType::fromType<QString>())},
                {QStringLiteral("CheckTime"), audited ? QVariant(At(day, 10, 0)) : QVariant(QMetaType::fromType<QDateTime>())},
                {QStringLiteral("Cancelman"), cancelled ? QVariant(QStringLiteral("sa")) : QVariant(QMetaType::fromType<QString>())},
                {QStringLiteral("CancelTime"), cancelled ? QVariant(At(day, 15, 0)) : QVariant(QMetaType::fromType<QDateTime>())}});
    }
}

void TDemoData::AddDocuments(const QDate &today)
{
    QRandomGenerator random(m_seed + 4);
    QHash<int, QList<std::pair<int, double>>> boms;
    // For each product, its materials and per-unit quantities, in bill of materials Id order.
    for (const QVariantList &line : Rows(m_database, QStringLiteral("select ProductId, MaterialId, Qty from productbom order by Id")))
        boms[line[0].toInt()] << std::pair{line[1].toInt(), line[2].toDouble()};

    // Issues to every order that has started, all it needs when finished and part of it otherwise;
    // the opening stock covers them, so no figure goes below zero.
    QHash<int, double> issued;
    struct TIssue
    {
        TOrder Order;
        QList<QList<std::pair<QString, QVariant>>> Lines;
    };
    QList<TIssue> issues;
    for (const TOrder &order : m_orders) {
        // Orders not started yet get no issue.
        if (order.Status.isEmpty())
            continue;
        // Finished orders draw their whole need. Running and paused orders draw half.
        const double share = order.Status == QStringLiteral("完工") ? 1.0 : 0.5;
        TIssue issue{order, {}};
        for (const auto &[material, qty] : boms.value(order.ProductId)) {
            // Rounded up: a bill quantity of 0.5 on an order of 5 at half share gives 1.25, so 2
            // is issued.
            const double amount = std::ceil(qty * order.Qty * share);
            // The total issued per material, across all orders, which the opening stock then
            // covers.
            issued[material] += amount;
            issue.Lines << QList<std::pair<QString, QVariant>>{{QStringLiteral("MaterialId"), material},
                                                                {QStringLiteral("Qty"), amount}};
        }
        issues << issue;
    }

    // The opening receipt comes thirty days back, before the earliest order at today−28.
    const QDate opening = today.addDays(-30);
    QList<QList<std::pair<QString, QVariant>>> openingLines;
    for (const QVariantList &material : Rows(m_database, QStringLiteral("select Id, Price, F3 from Materials order by Id"))) {
        const int id = material[0].toInt();
        // Some limited materials start close to their lower limit, so the warnings have something to say.
        const double low = material[2].toDouble();
        // A material without a lower limit reads its null F3 as 0, so its spare is 0 and it opens
        // with its issues plus 10. For a limit of 40 the spare is 20 with one chance in five, and
        // otherwise 40, 80 or 120.
        const double spare = random.bounded(5) == 0 ? std::round(low * 0.5) : std::round(low * (1 + random.bounded(3)));
        const double qty = issued.value(id) + spare + 10;
        // The price is taken from the material, and Fund is quantity times price rounded to cents.
        // AppId −1 marks a line that does not come from a requisition.
        openingLines << QList<std::pair<QString, QVariant>>{{QStringLiteral("MaterialId"), id},
                                                             {QStringLiteral("Qty"), qty},
                                                             {QStringLiteral("Price"), material[1]},
                                                             {QStringLiteral("Fund"), std::round(qty * material[1].toDouble() * 100) / 100},
                                                             {QStringLiteral("AppId"), -1}};
    }
    // Receipt kind 4, written at 08:00 and audited.
    AddDocument(QStringLiteral("materialsin"), QStringLiteral("materialsindl"),
                {{QStringLiteral("Code"), NextCode(QStringLiteral("materialsin"), QStringLiteral("MI"), opening)}, {QStringLiteral("SignId"), 1},
                 {QStringLiteral("TypeId"), 4}, {QStringLiteral("Notes"), QStringLiteral("期初库存")}},
                openingLines, At(opening, 8, 0), true);

    // Purchases against the audited requisitions, most of them arrived in part.
    int purchase = 0;
    // Only requisitions that are audited and not cancelled get a purchase, with the material's own
    // price.
    for (const QVariantList &requisition : Rows(m_database, QStringLiteral(
             "select a.Id, a.MaterialId, a.Qty, a.AppDate, m.Price from materialsapp a join Materials m on m.Id=a.MaterialId "
             "where a.CheckTime is not null and a.CancelTime is null order by a.Id"))) {
        // Arrives two days after the requisition. Anything that would arrive after today is
        // skipped.
        const QDate day = requisition[3].toDate().addDays(2);
        if (day > today)
            continue;
        ++purchase;
        // Every third purchase is the full requisition and the others are 60%, so a requisition of
        // 200 brings 120.
        const double qty = std::round(requisition[2].toDouble() * (purchase % 3 == 0 ? 1.0 : 0.6));
        const double price = requisition[4].toDouble();
        // Receipt kind 1. The first nine purchases are audited and the rest are not.
        AddDocument(QStringLiteral("materialsin"), QStringLiteral("materialsindl"),
                    {{QStringLiteral("Code"), NextCode(QStringLiteral("materialsin"), QStringLiteral("MI"), day)}, {QStringLiteral("SignId"), 1},
                     {QStringLiteral("TypeId"), 1}, {QStringLiteral("Notes"), QStringLiteral("采购到货")}},
                    {{{QStringLiteral("MaterialId"), requisition[1]}, {QStringLiteral("Qty"), qty},
                      {QStringLiteral("Price"), price}, {QStringLiteral("Fund"), std::round(qty * price * 100) / 100},
                      {QStringLiteral("AppId"), requisition[0]}}},
                    At(day, 14, 0), purchase <= 9);
    }

    int number = 0;
    for (const TIssue &issue : issues) {
        // Issued the day after the order was placed, but never later than today.
        const QDate day = std::min(issue.Order.Placed.addDays(1), today);
        // number counts from 1, so only issues up to the second-to-last one are audited. The 26
        // started orders give 26 issues: 1 to 24 are audited, and 25 and 26 are not.
        AddDocument(QStringLiteral("materialsout"), QStringLiteral("materialsoutdl"),
                    {{QStringLiteral("Code"), NextCode(QStringLiteral("materialsout"), QStringLiteral("MT"), day)},
                     {QStringLiteral("TouchanId"), issue.Order.Id}, {QStringLiteral("SignId"), 1},
                     {QStringLiteral("Notes"), QStringLiteral("按 BOM 领料")}},
                    issue.Lines, At(day, 9, 30), ++number < issues.size() - 1);
    }

    // Finished orders are received whole, half of the running ones in part.
    QList<QList<std::pair<QString, QVariant>>> received;
    for (const TOrder &order : m_orders) {
        const bool finished = order.Status == QStringLiteral("完工");
        // Besides the finished orders, only running orders with an even Id are received. Paused
        // and not-started orders are left out.
        if (!finished && !(order.Status == QStringLiteral("执行") && order.Id % 2 == 0))
            continue;
        // A partial receipt is half the order rounded down, so an order of 7 receives 3.
        received << QList<std::pair<QString, QVariant>>{{QStringLiteral("TouchanId"), order.Id},
                                                         {QStringLiteral("Qty"), finished ? order.Qty : std::floor(order.Qty / 2)}};
    }
    // Four lines per receipt. The 8 finished plus 7 received running orders give 15 lines, grouped
    // as 4, 4, 4 and 3.
    for (qsizetype first = 0; first < received.size(); first += 4) {
        // first steps by 4, so the receipts fall on today−20, −16, −12 and −8, each capped at
        // today.
        const QDate day = today.addDays(-20 + int(first));
        // These receipts also take the "MI" prefix but count under their own table. Only the last
        // receipt is left unaudited, because first + 4 is then past the end of the list.
        AddDocument(QStringLiteral("productsin"), QStringLiteral("productsindl"),
                    {{QStringLiteral("Code"), NextCode(QStringLiteral("productsin"), QStringLiteral("MI"), std::min(day, today))},
                     {QStringLiteral("SignId"), 1}, {QStringLiteral("Notes"), QStringLiteral("成品交库")}},
                    received.mid(first, 4), At(std::min(day, today), 16, 0), first + 4 < received.size());
    }
}
