/*
 * Fills the emptied screen database with four products, eight materials, their bills, seven
 * orders, then material issues and product receipts written against those orders, and turns prices
 * on. Every table's ids count from 1 in list order, so bills, orders and documents point at rows
 * by their place in the lists above them. Issues and receipts are written as one header row per
 * document number followed by its line rows, and the header takes its fields from the first entry
 * of that number.
 */
#include "tprogressscreendata.h"

#include "tscreendatabase.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"

#include <QDateTime>

namespace {

// Shorthand for Execute on the process-wide database, with parameters always given.
void Run(const QString &sql, const TDBParameters &params)
{
    Database->Execute(sql, params);
}

} // namespace

void TProgressScreenData::Install()
{
    TScreenDatabase::InstallEmptyGoods();
    // PriceVisible is a process-wide flag; nothing in this file clears it again.
    PriceVisible = true;

    const struct
    {
        const char *code, *name, *spec, *model, *unit;
    } products[] = {{"JG-6612", "机柜", "600×600×1200 冷轧钢 喷塑", "JG-6612", "台"},
                    {"PD-3040", "配电箱", "300×400×160 户外防水", "PZ30-40", "台"},
                    {"CZ-1800", "操作台", "1800×800×750 三联", "CZT-18", "张"},
                    {"FW-42U", "服务器机柜", "600×1000×2000 42U", "FWQ-42", "台"}};
    // Products get ids 1 to 4 in list order, so the cabinet JG-6612 is product 1; S3 is fixed to
    // '岚禾' for all of them.
    int id = 0;
    for (const auto &p : products) {
        ++id;
        Run(QStringLiteral("insert into Products (Id, ClassId, Code, Name, S1, S2, S3, S5) "
                           "values (:Id, '0101', :Code, :Name, :S1, :S2, '岚禾', :S5)"),
            {{"Id", id}, {"Code", QString::fromUtf8(p.code)}, {"Name", QString::fromUtf8(p.name)},
             {"S1", QString::fromUtf8(p.spec)}, {"S2", QString::fromUtf8(p.model)}, {"S5", QString::fromUtf8(p.unit)}});
    }

    const struct
    {
        const char *code, *name, *spec, *unit;
    } materials[] = {{"GB-1.5", "冷轧钢板", "1.5mm 1250×2500", "张"}, {"LS-0830", "六角螺栓", "M8×30 8.8级 镀锌", "只"},
                     {"LM-08", "六角螺母", "M8 镀锌", "只"},          {"JL-100", "铰链", "100mm 不锈钢", "只"},
                     {"MS-01", "门锁", "平面把手锁", "把"},           {"FP-60", "风扇", "120mm 220V", "台"},
                     {"PS-W", "喷塑粉", "RAL7035 浅灰", "kg"},         {"JD-01", "脚垫", "M10 可调", "只"}};
    id = 0;
    for (const auto &m : materials) {
        ++id;
        // Every material starts with a stock of 500, whatever the issues below take.
        Run(QStringLiteral("insert into Materials (Id, ClassId, Code, Name, S1, S5, Stock) "
                           "values (:Id, '01', :Code, :Name, :S1, :S5, 500)"),
            {{"Id", id}, {"Code", QString::fromUtf8(m.code)}, {"Name", QString::fromUtf8(m.name)},
             {"S1", QString::fromUtf8(m.spec)}, {"S5", QString::fromUtf8(m.unit)}});
    }

    // The cabinet's bill takes bolts on two lines (body and door).
    const struct
    {
        int product, material;
        double qty;
    } bom[] = {{1, 1, 2.5}, {1, 2, 16}, {1, 3, 16}, {1, 4, 2}, {1, 5, 1}, {1, 6, 2}, {1, 7, 1.8}, {1, 8, 4}, {1, 2, 4},
               {2, 1, 0.8}, {2, 2, 8},  {2, 5, 1},  {2, 7, 0.6}, {3, 1, 3.2}, {3, 2, 24}, {3, 7, 2.4}, {3, 8, 6},
               {4, 1, 5.5}, {4, 2, 40}, {4, 3, 40}, {4, 4, 4},  {4, 5, 2},  {4, 6, 4},  {4, 7, 3.6}, {4, 8, 4}};
    // Bill line ids run 1 to 25 across all products in list order.
    id = 0;
    for (const auto &b : bom)
        Run(QStringLiteral("insert into productbom (Id, ProductId, MaterialId, Qty) values (:Id, :P, :M, :Q)"),
            {{"Id", ++id}, {"P", b.product}, {"M", b.material}, {"Q", b.qty}});

    const struct
    {
        int product;
        double qty;
        const char *date, *status;
    } orders[] = {{1, 50, "2012-02-06", "完工"}, {2, 120, "2012-02-13", "完工"}, {1, 80, "2012-02-27", "执行"},
                  {3, 20, "2012-03-01", "执行"}, {4, 12, "2012-03-05", "暂停"},  {2, 60, "2012-03-08", "执行"},
                  {1, 40, "2012-03-12", ""}};
    // Dates are parsed as ISO dates at midnight; order ids follow list order, so order 3 is 80 of
    // product 1, order 4 is 20 of product 3 and order 6 is 60 of product 2.
    id = 0;
    for (const auto &o : orders)
        Run(QStringLiteral("insert into touchans (Id, ProductId, Qty, TouDate, Status) values (:Id, :P, :Q, :D, :S)"),
            {{"Id", ++id}, {"P", o.product}, {"Q", o.qty},
             {"D", QDateTime(QDate::fromString(QString::fromLatin1(o.date), Qt::ISODate), QTime())},
             {"S", QString::fromUtf8(o.status)}});

    // Issues to order 3 (80 cabinets): most materials in full, bolts short, a return of paint.
    const struct
    {
        // Entries of one document must stand next to each other: a header is written each time doc
        // differs from the entry before, so a number that came back later would get a second
        // header with the same Id.
        int doc, order, sign;
        bool audited;
        int material;
        double qty;
    } issues[] = {{1, 3, 1, true, 1, 200},  {1, 3, 1, true, 2, 1200}, {1, 3, 1, true, 3, 1280}, {1, 3, 1, true, 4, 160},
                  {2, 3, 1, true, 5, 80},   {2, 3, 1, true, 6, 120},  {2, 3, 1, true, 7, 150},  {3, 3, -1, false, 7, 6},
                  {4, 4, 1, true, 1, 64},   {4, 4, 1, true, 2, 480},  {5, 6, 1, false, 1, 30}};
    // Line ids run on across documents, so dlId is unique over all issue lines, 1 to 11.
    int line = 0;
    int lastDoc = 0;
    for (const auto &i : issues) {
        if (i.doc != lastDoc) {
            lastDoc = i.doc;
            // Each document dates 2 days per number after 1 March 2012 at 09:20, so doc 1 is 3
            // March and doc 5 is 11 March; audited ones get lisi and a CheckTime an hour later,
            // the others nulls. Bolts fall short on order 3 because its bill needs 80 × (16 + 4) =
            // 1600 while doc 1 issues 1200; steel at 80 × 2.5 = 200 is issued in full.
            const QDateTime date(QDate(2012, 3, 1).addDays(i.doc * 2), QTime(9, 20));
            Run(QStringLiteral("insert into materialsout (Id, Code, BizDate, TouchanId, SignId, Billman, BillTime, "
                               "Checkman, CheckTime) values (:Id, :Code, :D, :T, :S, 'wangfang', :D, :C, :CT)"),
                {{"Id", i.doc}, {"Code", QStringLiteral("MT1203%1").arg(i.doc, 4, 10, QLatin1Char('0'))}, {"D", date},
                 {"T", i.order}, {"S", i.sign}, {"C", i.audited ? QVariant(QStringLiteral("lisi")) : QVariant()},
                 {"CT", i.audited ? QVariant(date.addSecs(3600)) : QVariant()}});
        }
        Run(QStringLiteral("insert into materialsoutdl (dlId, MastId, MaterialId, Qty) values (:Id, :Doc, :M, :Q)"),
            {{"Id", ++line}, {"Doc", i.doc}, {"M", i.material}, {"Q", i.qty}});
    }

    const struct
    {
        int doc, sign;
        const char *date;
        bool audited;
        int order;
        double qty;
        const char *lineNote, *notes;
    } receipts[] = {{1, 1, "2012-02-20", true, 1, 30, "首批", "成品库 A 区"},
                    {2, 1, "2012-02-28", true, 1, 20, "", "成品库 A 区"},
                    {2, 1, "2012-02-28", true, 2, 120, "", "成品库 A 区"},
                    {3, -1, "2012-03-02", true, 2, 4, "门缝超差返修", "质检退回"},
                    {4, 1, "2012-03-09", true, 3, 30, "", "成品库 B 区"},
                    {5, 1, "2012-03-14", false, 3, 25, "待质检", "成品库 B 区"},
                    {6, -1, "2012-03-15", false, 3, 2, "喷塑色差", "质检退回"},
                    {7, 1, "2012-03-16", true, 4, 8, "", "成品库 C 区"}};
    // Receipt line ids restart at 1 and run to 8.
    line = 0;
    lastDoc = 0;
    // BizDate is the day at midnight, BillTime 16:30 and CheckTime, when audited, 17:00; the
    // header's Notes come from the first line of its document. Order 1 receives 30 + 20 = 50 of
    // its 50; order 2 receives 120 with 4 sent back by doc 3; order 3 has 30 audited, 25 unaudited
    // and 2 unaudited back.
    for (const auto &r : receipts) {
        const QDateTime date(QDate::fromString(QString::fromLatin1(r.date), Qt::ISODate), QTime(16, 30));
        if (r.doc != lastDoc) {
            lastDoc = r.doc;
            Run(QStringLiteral("insert into productsin (Id, Code, BizDate, SignId, Billman, BillTime, Checkman, "
                               "CheckTime, Notes) values (:Id, :Code, :D, :S, 'wangfang', :BT, :C, :CT, :N)"),
                {{"Id", r.doc}, {"Code", QStringLiteral("PI1203%1").arg(r.doc, 4, 10, QLatin1Char('0'))},
                 {"D", QDateTime(date.date(), QTime())}, {"BT", date}, {"S", r.sign},
                 {"C", r.audited ? QVariant(QStringLiteral("lisi")) : QVariant()},
                 {"CT", r.audited ? QVariant(date.addSecs(1800)) : QVariant()}, {"N", QString::fromUtf8(r.notes)}});
        }
        // TouchanId ties each line to an order, so document 2 carries lines for orders 1 and 2.
        Run(QStringLiteral("insert into productsindl (dlId, MastId, TouchanId, Qty, dlNote) "
                           "values (:Id, :Doc, :T, :Q, :Note)"),
            {{"Id", ++line}, {"Doc", r.doc}, {"T", r.order}, {"Q", r.qty}, {"Note", QString::fromUtf8(r.lineNote)}});
    }
}
