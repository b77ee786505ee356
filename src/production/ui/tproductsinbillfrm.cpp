/*
 * A product receipt editor built on the record bill form, with two signs: "入库" counts +1 and "退库"
 * counts -1. It fills three hooks of that form. A line comes from a running order chosen in the
 * order picker, and carries the order and its product columns. Printing sends a built header
 * together with the lines to report group 4. Find opens the receipt finder.
 */
#include "production/ui/tproductsinbillfrm.h"

#include "core/ui/tzrcombobox.h"
#include "documents/tbillheaderset.h"
#include "documents/ui/tproductsinfinderfrm.h"
#include "grids/ui/tzrbillgrid.h"
#include "production/ui/ttouchanpickfrm.h"
#include "reports/ui/printreport.h"

TProductsinBillFrm::TProductsinBillFrm(QWidget *owner)
    : TRecordBillFrm(QStringLiteral("成品入库"), {{QStringLiteral("入库"), 1}, {QStringLiteral("退库"), -1}}, LayoutKey, owner)
{
    setObjectName(QStringLiteral("ProductsinBillFrm"));
    SetUpGrid({QStringLiteral("TouchanId"), QStringLiteral("ProductId"), QStringLiteral("ProductCode"), QStringLiteral("ProductName"),
               QStringLiteral("ProductS1"), QStringLiteral("ProductS2"), QStringLiteral("ProductS3"),
               QStringLiteral("ProductS4"), QStringLiteral("ProductS5")});
}

TProductsinBillFrm *TProductsinBillFrm::Open(QWidget *owner)
{
    auto *form = new TProductsinBillFrm(owner);
    // Only a positive last id opens a bill, so with no earlier receipt the editor opens empty.
    if (const int id = form->LastId(); id > 0)
        form->OpenBill(id);
    form->show();
    return form;
}

void TProductsinBillFrm::AddLine()
{
    const std::optional<ROrderProduct> order = TTouchanPickFrm::Pick(this);
    if (!order)
        return;
    RProductIndl line;
    // Only the line's ROrderProduct part takes the chosen order; its other members keep the values
    // they had when it was default-constructed.
    static_cast<ROrderProduct &>(line) = *order;
    m_lines->AppendLine(line);
    // The cursor goes to Qty, the one value the order does not supply.
    Grid()->SetCurrentColumn(Grid()->FindColumn(QStringLiteral("Qty")));
    Grid()->setFocus();
}

void TProductsinBillFrm::Print()
{
    TBillHeaderSet header;
    // The header set is built here for printing only, from the bill and the sign box's current
    // text.
    header.SetHeader(m_bill, SignBox()->currentText(), QString(), nullptr);
    PrintReport({&header, m_lines}, ReportGroup);
}

void TProductsinBillFrm::Find()
{
    TProductsinFinderFrm::ShowFor(this);
}
