/*
 * Builds the print slips for issues, product receipts and material receipts from one shared shape.
 * Slip lays two title lines, a table over the "d1" lines with count, quantity and fund totals, and
 * the signature line into a portrait TListReportBuilder layout. The columns differ per kind and
 * are put together by concatenating Materials, Amounts and columns of that kind only. Captions are
 * read from the global Captions each time a template is built. InstallMissing hands each kind's
 * group, title and builder function to TReadyTemplates.
 */
#include "documents/tdocumenttemplates.h"

#include "core/tglobals.h"
#include "masterdata/tcaptions.h"
#include "reports/tlistreportbuilder.h"
#include "reports/treadytemplates.h"

namespace {

using Layout = TListReportBuilder;

// Bracketed names refer to the d0 header, and the run of spaces keeps the writer and auditor apart
// on one line.
const QString Signatures = QStringLiteral("制单人: [d0.Billman]                    审核人: [d0.Checkman]");

// The bracketed expressions aggregate over d1, while %1 and %2 become the quantity and fund
// captions; the fund sum's ':0.00' suffix matches the fund column's format.
QString Totals()
{
    const TBillCaptions &bill = Captions->Bill;
    return QStringLiteral("合计: [COUNT(d1)] 行    %1合计: [SUM(d1.Qty)]    %2合计: [SUM(d1.Fund):0.00]")
        .arg(bill.Qty, bill.Fund);
}

// Quantity, price and fund columns shared by all three slips, with widths 14, 14 and 16; only fund
// carries the 0.00 format.
QList<Layout::TColumn> Amounts()
{
    const TBillCaptions &bill = Captions->Bill;
    return {Layout::Number(bill.Qty, QStringLiteral("d1.Qty"), 14), Layout::Number(bill.Price, QStringLiteral("d1.Price"), 14),
            Layout::Number(bill.Fund, QStringLiteral("d1.Fund"), 16, QStringLiteral("0.00"))};
}

// Code, name and S1 of each line's material, used by issues and material receipts but not by
// product receipts.
QList<Layout::TColumn> Materials()
{
    const TMaterialCaptions &material = Captions->Material;
    return {Layout::Field(material.Code, QStringLiteral("d1.MaterialCode"), 20),
            Layout::Field(material.Name, QStringLiteral("d1.MaterialName"), 28),
            Layout::Field(material.S1, QStringLiteral("d1.MaterialS1"), 24)};
}

TReportTemplate Slip(const QString &title, const QString &firstLine, const QString &secondLine,
                     const QList<Layout::TColumn> &columns)
{
    TListReportBuilder builder(title, TReportPage::poPortrait);
    builder.SetTitleLines({firstLine, secondLine});
    builder.AddTable({QStringLiteral("d1"), QString(), columns, Totals()});
    builder.SetSummaryLines({Signatures});
    return builder.Build();
}

} // namespace

const QString TDocumentTemplates::IssueTitle = QStringLiteral("领料单");
const QString TDocumentTemplates::ProductReceiptTitle = QStringLiteral("成品入库单");
const QString TDocumentTemplates::ReceiptTitle = QStringLiteral("原料入库单");

TReportTemplate TDocumentTemplates::Issue()
{
    const TProductCaptions &product = Captions->Product;
    // An issue belongs to one production order, so the second title line names the order
    // (TouchanId) and its product.
    return Slip(IssueTitle, QStringLiteral("单号: [d0.Code]        日期: [d0.BizDate]        方向: [d0.SignName]"),
                QStringLiteral("投产单: [d0.TouchanId]  %1: [d0.ProductCode]  %2: [d0.ProductName]  %3: [d0.ProductS1]  备注: [d0.Notes]")
                    .arg(product.Code, product.Name, product.S1),
                Materials() + Amounts() + QList<Layout::TColumn>{Layout::Field(Captions->Bill.dlNotes, QStringLiteral("d1.dlNote"), 20)});
}

TReportTemplate TDocumentTemplates::ProductReceipt()
{
    const TProductCaptions &product = Captions->Product;
    // Here the order and product vary per line, so the header keeps only notes, and the order
    // column comes first, centred.
    return Slip(ProductReceiptTitle, QStringLiteral("单号: [d0.Code]        日期: [d0.BizDate]        方向: [d0.SignName]"),
                QStringLiteral("备注: [d0.Notes]"),
                QList<Layout::TColumn>{Layout::Field(QStringLiteral("投产单"), QStringLiteral("d1.TouchanId"), 10, TReportObject::haCenter),
                                       Layout::Field(product.Code, QStringLiteral("d1.ProductCode"), 20),
                                       Layout::Field(product.Name, QStringLiteral("d1.ProductName"), 28),
                                       Layout::Field(product.S1, QStringLiteral("d1.ProductS1"), 22)}
                    + Amounts() + QList<Layout::TColumn>{Layout::Field(Captions->Bill.dlNotes, QStringLiteral("d1.dlNote"), 16)});
}

TReportTemplate TDocumentTemplates::Receipt()
{
    // The receipt type name joins the first title line, and each line adds the requisition code it
    // fulfils before its note.
    return Slip(ReceiptTitle,
                QStringLiteral("单号: [d0.Code]        日期: [d0.BizDate]        方向: [d0.SignName]        类别: [d0.TypeName]"),
                QStringLiteral("备注: [d0.Notes]"),
                Materials() + Amounts()
                    + QList<Layout::TColumn>{Layout::Field(QStringLiteral("申购编号"), QStringLiteral("d1.AppCode"), 20),
                                             Layout::Field(Captions->Bill.dlNotes, QStringLiteral("d1.dlNote"), 16)});
}

int TDocumentTemplates::InstallMissing(TDatabase &database)
{
    // The count returned comes straight from TReadyTemplates; each builder is passed as a function
    // pointer rather than as a built template.
    return TReadyTemplates::InstallMissing(database, {{IssuesGroup, IssueTitle, &Issue},
                                                      {ProductReceiptsGroup, ProductReceiptTitle, &ProductReceipt},
                                                      {ReceiptsGroup, ReceiptTitle, &Receipt}});
}
