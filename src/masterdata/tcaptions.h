#pragma once

#include <QList>
#include <QString>

class TKeyValue2;

// The captions of the columns of products, materials and bills of materials, and the fixed
// texts other screens share with them, so that every screen draws on one vocabulary. A
// default-constructed table holds the default texts; the company renames the customisable
// ones through the caption settings dialogs, stored in `keyvalue`.`Vstr` under their keys and
// read once at start-up, so a rename takes effect at the next start. The customisable members
// below have no text of their own: TCaptions gives them the default a new database stores.

struct TProductCaptions
{
    QString LookId;
    QString ClassId = QStringLiteral("分类编码");
    QString Code;
    QString Name;
    QString S1;
    QString S2;
    QString S3;
    QString S4;
    QString S5;
    QString F1;
    QString F2;
    QString F3;
    QString F4;
    QString F5;
    QString Notes;
};

struct TMaterialCaptions
{
    QString LookId;
    QString ClassId = QStringLiteral("分类编码");
    QString Code;
    QString Name;
    QString S1;
    QString S2;
    QString S3;
    QString S4;
    QString S5;
    QString Price = QStringLiteral("价格");
    QString F2;
    QString F3;
    QString F4;
    QString F5;
    QString Notes = QStringLiteral("备注");
    QString Stock = QStringLiteral("库存");
};

struct TBomCaptions
{
    QString Qty = QStringLiteral("数量");
    QString Notes = QStringLiteral("备注");
    QString BomS01;
    QString BomS02;
    QString BomS03;
};

// Production orders and their progress.
struct TOrderCaptions
{
    QString State = QStringLiteral("状态");
    QString StartDate = QStringLiteral("投产日期");
    QString Qty = QStringLiteral("投产数量");
    QString Notes = QStringLiteral("备注");
    QString FinishDate = QStringLiteral("完工日期");
    QString FinishQty = QStringLiteral("完成数量");
    QString FinishNotes = QStringLiteral("完工备注");
    QString RequireQty = QStringLiteral("物料|需求");
    QString StockQty = QStringLiteral("物料|库存");
    QString ShortQty = QStringLiteral("物料|短缺");
};

// Document masters and lists, and document lines.
struct TBillCaptions
{
    QString Code = QStringLiteral("单号");
    QString BizDate = QStringLiteral("日期");
    QString SignId = QStringLiteral("方向");
    QString Billman = QStringLiteral("制单人");
    QString BillTime = QStringLiteral("制单时间");
    QString Checkman = QStringLiteral("审核人");
    QString CheckTime = QStringLiteral("审核时间");
    QString Notes = QStringLiteral("备注");
    QString Qty = QStringLiteral("数量");
    QString Price = QStringLiteral("单价");
    QString Fund = QStringLiteral("金额");
    QString dlNotes = QStringLiteral("备注");
};

// The commands the master-data grids add to their menus.
struct TGridCommandCaptions
{
    QString Add = QStringLiteral("添加");
    QString Edit = QStringLiteral("修改");
    QString Delete = QStringLiteral("删除");
};

class TCaptions
{
public:
    // The customisable caption groups, each with its settings dialog.
    enum class TGroup { Products, Materials, Bom };

    // One row of a caption settings dialog: the neutral slot name the operator sees and the key
    // the caption is stored under. The material price row has key 0: it shows the price caption
    // as its name and is never stored.
    struct TSlot
    {
        QString Name;
        int Key = 0;
    };

    // Every caption at its default text.
    TCaptions();

    TProductCaptions Product;
    TMaterialCaptions Material;
    TBomCaptions Bom;
    TOrderCaptions Order;
    TBillCaptions Bill;
    // The same texts for the product receipt lines and the per-order receipt detail.
    TBillCaptions ProductBill;
    TGridCommandCaptions GridCommands;

    // The rows of a settings dialog, in order.
    QList<TSlot> Slots(TGroup group) const;

    // Replaces every customisable caption of the group by the text stored under its key,
    // unconditionally: a key without a row is created and gives an empty caption.
    void Load(TGroup group, TKeyValue2 &settings);
};

// Start-up: the remembered search field of the product browsing screen, the product captions,
// that of the material browsing screen, the material captions and the BOM captions, from
// `Settings` into `Captions`, `ProductSearchField` and `MaterialSearchField`.
void LoadCaptions();
