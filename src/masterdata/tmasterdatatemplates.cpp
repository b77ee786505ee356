/*
 * Builds the ready print layouts of the materials list and the products list with
 * TListReportBuilder and hands both to TReadyTemplates, which installs each one only where its
 * group has no template yet. Every column is captioned from the global Captions at the moment a
 * layout is built, so Captions must be installed (see TProcessObjects) before Materials, Products
 * or InstallMissing runs. Columns name their data set and field as text, such as "d0.Code", so a
 * renamed field of the sets is not caught by the compiler and has to be changed here as well.
 */
#include "masterdata/tmasterdatatemplates.h"

#include "core/tglobals.h"
#include "masterdata/tcaptions.h"
#include "reports/tlistreportbuilder.h"
#include "reports/treadytemplates.h"

namespace {

using Layout = TListReportBuilder;

} // namespace

// The titles head the printed layouts and are passed with their groups to InstallMissing.
const QString TMasterDataTemplates::MaterialsTitle = QStringLiteral("原料清单");
const QString TMasterDataTemplates::ProductsTitle = QStringLiteral("产品资料及BOM");

TReportTemplate TMasterDataTemplates::Materials()
{
    // Captions is a global pointer and is dereferenced here, so it must be set before this is
    // called.
    const TMaterialCaptions &captions = Captions->Material;
    TListReportBuilder builder(MaterialsTitle, TReportPage::poLandscape);
    // One table: the data set name, an empty heading, the columns in print order with their
    // widths, and a footer whose bracketed expressions the engine evaluates, here the row count
    // and the sum of Stock, with the stock caption put into the text by arg.
    builder.AddTable({QStringLiteral("d0"),
                      QString(),
                      {Layout::Field(captions.Code, QStringLiteral("d0.Code"), 24),
                       Layout::Field(captions.Name, QStringLiteral("d0.Name"), 40),
                       Layout::Field(captions.S1, QStringLiteral("d0.S1"), 36),
                       Layout::Field(captions.S2, QStringLiteral("d0.S2"), 26),
                       Layout::Field(captions.S3, QStringLiteral("d0.S3"), 20),
                       Layout::Field(captions.S4, QStringLiteral("d0.S4"), 20),
                       Layout::Field(captions.S5, QStringLiteral("d0.S5"), 12, TReportObject::haCenter),
                       Layout::Number(captions.Price, QStringLiteral("d0.Price"), 18, QStringLiteral("0.00")),
                       Layout::Number(captions.Stock, QStringLiteral("d0.Stock"), 18),
                       Layout::Field(captions.Notes, QStringLiteral("d0.Notes"), 46)},
                      QStringLiteral("合计: [COUNT(d0)] 种    %1合计: [SUM(d0.Stock)]").arg(captions.Stock)});
    // The builder is local, so the template it builds is returned by value.
    return builder.Build();
}

TReportTemplate TMasterDataTemplates::Products()
{
    const TProductCaptions &product = Captions->Product;
    const TMaterialCaptions &material = Captions->Material;
    // The products layout takes captions from three groups, and a fourth, Bill.Fund, for the BOM
    // amount.
    const TBomCaptions &bom = Captions->Bom;
    TListReportBuilder builder(ProductsTitle, TReportPage::poLandscape);
    // The product table carries only text columns, so its footer counts the rows.
    builder.AddTable({QStringLiteral("d0"),
                      QString(),
                      {Layout::Field(product.Code, QStringLiteral("d0.Code"), 24),
                       Layout::Field(product.Name, QStringLiteral("d0.Name"), 40),
                       Layout::Field(product.S1, QStringLiteral("d0.S1"), 36),
                       Layout::Field(product.S2, QStringLiteral("d0.S2"), 26),
                       Layout::Field(product.S3, QStringLiteral("d0.S3"), 20),
                       Layout::Field(product.S4, QStringLiteral("d0.S4"), 20),
                       Layout::Field(product.S5, QStringLiteral("d0.S5"), 12, TReportObject::haCenter),
                       Layout::Field(product.Notes, QStringLiteral("d0.Notes"), 50)},
                      QStringLiteral("合计: [COUNT(d0)] 种")});
    // The second table reads "d1" and has a heading; its material columns use the
    // Material-prefixed names of the BOM rows, and price and Fund print with two decimals.
    builder.AddTable({QStringLiteral("d1"),
                      QStringLiteral("当前产品的 BOM"),
                      {Layout::Field(material.Code, QStringLiteral("d1.MaterialCode"), 24),
                       Layout::Field(material.Name, QStringLiteral("d1.MaterialName"), 36),
                       Layout::Field(material.S1, QStringLiteral("d1.MaterialS1"), 32),
                       Layout::Field(material.S2, QStringLiteral("d1.MaterialS2"), 22),
                       Layout::Field(material.S5, QStringLiteral("d1.MaterialS5"), 12, TReportObject::haCenter),
                       Layout::Number(bom.Qty, QStringLiteral("d1.Qty"), 16),
                       Layout::Number(material.Price, QStringLiteral("d1.MaterialPrice"), 16, QStringLiteral("0.00")),
                       Layout::Number(Captions->Bill.Fund, QStringLiteral("d1.Fund"), 18, QStringLiteral("0.00")),
                       Layout::Field(bom.BomS01, QStringLiteral("d1.BomS01"), 20),
                       Layout::Field(bom.Notes, QStringLiteral("d1.Notes"), 30)},
                      QStringLiteral("合计: [COUNT(d1)] 项")});
    return builder.Build();
}

int TMasterDataTemplates::InstallMissing(TDatabase &database)
{
    // Each entry pairs a group with its title and the function that builds its layout; the count
    // answered comes from TReadyTemplates.
    return TReadyTemplates::InstallMissing(database, {{MaterialsGroup, MaterialsTitle, &Materials},
                                                      {ProductsGroup, ProductsTitle, &Products}});
}
