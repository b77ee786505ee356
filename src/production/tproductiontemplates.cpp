/*
 * Builds the three ready print layouts of the production windows and installs the ones whose
 * report group has no template yet. Each builder takes its column captions from the shared
 * Captions, so the printed headers use the same words as the windows. Each builder lays one
 * landscape table over the data band "d0" with fixed column widths. Each footer holds bracketed
 * expressions that count the rows or sum a column. InstallMissing hands the three groups, titles
 * and builder functions to TReadyTemplates as one list and returns the number it reports.
 */
#include "production/tproductiontemplates.h"

#include "core/tglobals.h"
#include "masterdata/tcaptions.h"
#include "reports/tlistreportbuilder.h"
#include "reports/treadytemplates.h"

namespace {

using Layout = TListReportBuilder;

// A printed column has one caption row: "物料|需求" prints as "需求".
QString Lower(const QString &twoLevelCaption)
{
    // Keeps the text after the last '|': "A|B|C" gives "C", and a caption without '|' comes back
    // whole.
    return twoLevelCaption.section(QLatin1Char('|'), -1);
}

} // namespace

// Each title is used twice: as the heading the builder prints and as the name InstallMissing
// passes with its group.
const QString TProductionTemplates::OrdersTitle = QStringLiteral("投产单");
const QString TProductionTemplates::RequirementsTitle = QStringLiteral("物料需求清单");
const QString TProductionTemplates::ProgressTitle = QStringLiteral("生产进度");

TReportTemplate TProductionTemplates::Orders()
{
    const TProductCaptions &product = Captions->Product;
    const TOrderCaptions &order = Captions->Order;
    TListReportBuilder builder(OrdersTitle, TReportPage::poLandscape);
    // Dates and state are centred, and the two quantity columns are numbers. The footer's %1 and
    // %2 are filled with the quantity captions, so each sum is labelled with its column's header.
    builder.AddTable({QStringLiteral("d0"),
                      QString(),
                      {Layout::Field(product.Code, QStringLiteral("d0.ProductCode"), 24),
                       Layout::Field(product.Name, QStringLiteral("d0.ProductName"), 36),
                       Layout::Field(product.S1, QStringLiteral("d0.ProductS1"), 32),
                       Layout::Field(order.StartDate, QStringLiteral("d0.TouDate"), 22, TReportObject::haCenter),
                       Layout::Number(order.Qty, QStringLiteral("d0.Qty"), 18),
                       Layout::Number(order.FinishQty, QStringLiteral("d0.ComQty"), 18),
                       Layout::Field(order.State, QStringLiteral("d0.Status"), 12, TReportObject::haCenter),
                       Layout::Field(order.Notes, QStringLiteral("d0.Notes"), 44)},
                      QStringLiteral("合计: [COUNT(d0)] 单    %1合计: [SUM(d0.Qty)]    %2合计: [SUM(d0.ComQty)]")
                          .arg(order.Qty, order.FinishQty)});
    return builder.Build();
}

TReportTemplate TProductionTemplates::Requirements()
{
    const TMaterialCaptions &material = Captions->Material;
    const TOrderCaptions &order = Captions->Order;
    TListReportBuilder builder(RequirementsTitle, TReportPage::poLandscape);
    // The requirement, stock and shortage captions come from the order captions and go through
    // Lower, so only their last level prints. The transit column has a fixed caption instead. The
    // footer counts the materials and sums only the shortage column.
    builder.AddTable({QStringLiteral("d0"),
                      QString(),
                      {Layout::Field(material.Code, QStringLiteral("d0.MaterialCode"), 24),
                       Layout::Field(material.Name, QStringLiteral("d0.MaterialName"), 36),
                       Layout::Field(material.S1, QStringLiteral("d0.MaterialS1"), 32),
                       Layout::Field(material.S2, QStringLiteral("d0.MaterialS2"), 22),
                       Layout::Field(material.S5, QStringLiteral("d0.MaterialS5"), 12, TReportObject::haCenter),
                       Layout::Number(Lower(order.RequireQty), QStringLiteral("d0.RequireQty"), 18),
                       Layout::Number(Lower(order.StockQty), QStringLiteral("d0.StockQty"), 18),
                       Layout::Number(QStringLiteral("在途申购"), QStringLiteral("d0.AppQty"), 18),
                       Layout::Number(Lower(order.ShortQty), QStringLiteral("d0.DuanQty"), 18)},
                      QStringLiteral("合计: [COUNT(d0)] 种    %1合计: [SUM(d0.DuanQty)]").arg(Lower(order.ShortQty))});
    return builder.Build();
}

TReportTemplate TProductionTemplates::Progress()
{
    const TProductCaptions &product = Captions->Product;
    TListReportBuilder builder(ProgressTitle, TReportPage::poLandscape);
    // The first column, centred, prints the order's TouchanId. S4 is left out of the product
    // texts. The received and returned columns and the footer use fixed labels rather than
    // captions.
    builder.AddTable({QStringLiteral("d0"),
                      QString(),
                      {Layout::Field(QStringLiteral("投产单"), QStringLiteral("d0.TouchanId"), 14, TReportObject::haCenter),
                       Layout::Field(product.Code, QStringLiteral("d0.ProductCode"), 24),
                       Layout::Field(product.Name, QStringLiteral("d0.ProductName"), 36),
                       Layout::Field(product.S1, QStringLiteral("d0.ProductS1"), 40),
                       Layout::Field(product.S2, QStringLiteral("d0.ProductS2"), 24),
                       Layout::Field(product.S3, QStringLiteral("d0.ProductS3"), 20),
                       Layout::Field(product.S5, QStringLiteral("d0.ProductS5"), 12, TReportObject::haCenter),
                       Layout::Number(QStringLiteral("成品入库"), QStringLiteral("d0.QtyIn"), 18),
                       Layout::Number(QStringLiteral("成品退库"), QStringLiteral("d0.QtyOut"), 18)},
                      QStringLiteral("合计: [COUNT(d0)] 单    入库合计: [SUM(d0.QtyIn)]    退库合计: [SUM(d0.QtyOut)]")});
    return builder.Build();
}

int TProductionTemplates::InstallMissing(TDatabase &database)
{
    // Passes one entry per group. The order of the list does not matter to the builders, since
    // each one builds its layout on its own.
    return TReadyTemplates::InstallMissing(database, {{OrdersGroup, OrdersTitle, &Orders},
                                                      {RequirementsGroup, RequirementsTitle, &Requirements},
                                                      {ProgressGroup, ProgressTitle, &Progress}});
}
