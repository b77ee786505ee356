// Screens of the products: the product dialog adding and editing a product, the BOM editor and
// the BOM frame holding the bill of materials of a steel cabinet.
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tproductset.h"
#include "masterdata/ui/tbomeditorfrm.h"
#include "masterdata/ui/tprodetailsfra.h"
#include "masterdata/ui/tproducteditorfrm.h"

namespace {

// A cabinet and what it is made of; "sa" sees the prices.
void InstallCabinet()
{
    // Starts from empty goods; PriceVisible is a process-wide global and stays on for the rest of
    // the run.
    TScreenDatabase::InstallEmptyGoods();
    PriceVisible = true;
    // The cabinet is product 1 in class '0101'; BomEditor and BomFrame open it by that id.
    Database->Execute(QStringLiteral(
        "insert into Products (Id, ClassId, LookId, Code, Name, S1, S2, S3, S4, S5, F1, F2, F3, F4, F5, Notes) "
        "values (1, '0101', 'JG600', 'P001', '机柜', '600×600×1200 冷轧钢 喷塑', 'JG-6612', '岚禾', '木箱', '台', "
        "1180, 1650, 5, 40, 0, '标准 19 英寸机架')"));
    // Each line describes one material of the cabinet together with how much of it one cabinet
    // uses.
    const struct
    {
        int id;
        const char *code;
        const char *name;
        const char *spec;
        const char *unit;
        double price;
        double qty;
        const char *notes;
    } lines[] = {{1, "GB-1.5", "冷轧钢板", "1.5mm 1250×2500", "张", 186.00, 2.5, "柜体"},
                 {2, "LS-0830", "六角螺栓", "M8×30 8.8级 镀锌", "只", 0.35, 16, ""},
                 {3, "LM-08", "六角螺母", "M8 镀锌", "只", 0.12, 16, ""},
                 {4, "JL-100", "铰链", "100mm 不锈钢", "只", 8.50, 2, "前门"},
                 {5, "MS-01", "门锁", "平面把手锁", "把", 26.00, 1, ""},
                 {6, "FP-60", "风扇", "120mm 220V", "台", 38.00, 2, "顶部"},
                 {7, "PS-W", "喷塑粉", "RAL7035 浅灰", "kg", 24.00, 1.8, ""},
                 {8, "JD-01", "脚垫", "M10 可调", "只", 3.20, 4, ""}};
    for (const auto &line : lines) {
        Database->Execute(QStringLiteral("insert into Materials (Id, ClassId, Code, Name, S1, S5, Price, Stock) "
                                         "values (:Id, '01', :Code, :Name, :S1, :S5, :Price, 100)"),
                          {{QStringLiteral("Id"), line.id},
                           {QStringLiteral("Code"), QString::fromUtf8(line.code)},
                           {QStringLiteral("Name"), QString::fromUtf8(line.name)},
                           {QStringLiteral("S1"), QString::fromUtf8(line.spec)},
                           {QStringLiteral("S5"), QString::fromUtf8(line.unit)},
                           {QStringLiteral("Price"), line.price}});
        Database->Execute(QStringLiteral("insert into productbom (Id, ProductId, MaterialId, Qty, Notes) "
                                         "values (:Id, 1, :Id, :Qty, :Notes)"),
                          {{QStringLiteral("Id"), line.id},
                           {QStringLiteral("Qty"), line.qty},
                           {QStringLiteral("Notes"), QString::fromUtf8(line.notes)}});
    }
}

// The dialog owns its set, so the set lives as long as the picture takes.
std::unique_ptr<QWidget> ProductDialog(bool edit)
{
    InstallCabinet();
    // The set is created and opened before the dialog, whose constructor takes it by reference.
    // The dialog takes ownership of the set as its Qt parent.
    auto *set = new TProductSet;
    set->Open();
    auto dialog = std::make_unique<TProductEditorFrm>(*set);
    set->setParent(dialog.get());
    if (edit)
        dialog->StartEdit();
    else
        dialog->StartAdd(QStringLiteral("0101"));
    return dialog;
}

std::unique_ptr<QWidget> BomEditor()
{
    InstallCabinet();
    auto editor = std::make_unique<TBomEditorFrm>();
    // Opens the BOM of product 1, with the eight lines inserted above.
    editor->OpenBom(1);
    return editor;
}

std::unique_ptr<QWidget> BomFrame()
{
    InstallCabinet();
    auto frame = std::make_unique<TProdetailsFra>();
    // Shows product 1, then sizes the frame so that all eight lines fit.
    frame->ShowProduct(1);
    frame->resize(900, 300);
    return frame;
}

const TScreenRegistry ProductAdd("masterdata_product_add", [] { return ProductDialog(false); });
const TScreenRegistry ProductEdit("masterdata_product_edit", [] { return ProductDialog(true); });
// These are plain functions, so they are registered as makers directly, without a lambda.
const TScreenRegistry ProductBomEditor("masterdata_product_bomeditor", BomEditor);
const TScreenRegistry ProductBomFrame("masterdata_product_bomframe", BomFrame);

} // namespace
