/*
 * Builds the ready landscape layout of the production progress list and installs it in report
 * group 9 when that group has no template. The table runs over the band "d0": the centred order
 * number, the product code and name, the free texts S1 to S3 and S5, and then the received and
 * returned quantities. The footer counts the rows and sums both quantity columns.
 */
#include "production/tprogresstemplates.h"

#include "core/tglobals.h"
#include "masterdata/tcaptions.h"
#include "reports/tlistreportbuilder.h"
#include "reports/treadytemplates.h"

namespace {

using Layout = TListReportBuilder;

} // namespace

const QString TProgressTemplates::ProgressTitle = QStringLiteral("生产进度");

TReportTemplate TProgressTemplates::Progress()
{
    const TProductCaptions &product = Captions->Product;
    TListReportBuilder builder(ProgressTitle, TReportPage::poLandscape);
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

int TProgressTemplates::InstallMissing(TDatabase &database)
{
    // A one-entry list: group 9, its title and the builder, handed to TReadyTemplates.
    return TReadyTemplates::InstallMissing(database, {{ProgressGroup, ProgressTitle, &Progress}});
}
