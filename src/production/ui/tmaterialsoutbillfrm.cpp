/*
 * Builds the material issue editor on TRecordBillFrm with two signs, issue as 1 and return as -1.
 * The header adds three read-only boxes for the chosen order's product and a "..." button that
 * opens the order picker; the chosen order is copied into m_bill, shown, and the bill marked
 * edited. Lines come from the materials picker, printing passes a header set and the lines to
 * PrintReport, and Find opens the issue finder.
 */
#include "production/ui/tmaterialsoutbillfrm.h"

#include "core/tglobals.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/tzrcombobox.h"
#include "core/ui/tzredit.h"
#include "documents/tbillheaderset.h"
#include "documents/ui/tmaterialsoutfinderfrm.h"
#include "grids/ui/tzrbillgrid.h"
#include "masterdata/tcaptions.h"
#include "masterdata/ui/tmaterialspickfrm.h"
#include "production/ui/ttouchanpickfrm.h"
#include "reports/ui/printreport.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Boxes that show what cannot be typed into are pale cream.
const QColor ReadOnlyColor(255, 251, 240);

} // namespace

TMaterialsoutBillFrm::TMaterialsoutBillFrm(QWidget *owner)
    : TRecordBillFrm(QStringLiteral("领料出库"), {{QStringLiteral("领料"), 1}, {QStringLiteral("退料"), -1}}, LayoutKey, owner),
      m_chooseOrder(new QToolButton(this))
{
    setObjectName(QStringLiteral("MaterialsoutBillFrm"));
    const TProductCaptions &product = Captions->Product;
    const QString captions[3] = {product.Code, product.Name, product.S1};
    // Each caption and its box take columns i*2 and i*2+1 of header row 1, so the three pairs fill
    // columns 0 to 5 and the button takes column 6.
    for (int i = 0; i < 3; ++i) {
        m_product[i] = new TzrEdit(this);
        m_product[i]->setReadOnly(true);
        QPalette palette = m_product[i]->palette();
        palette.setColor(QPalette::Base, ReadOnlyColor);
        m_product[i]->setPalette(palette);
        HeaderLayout()->addWidget(new QLabel(captions[i], this), 1, i * 2);
        HeaderLayout()->addWidget(m_product[i], 1, i * 2 + 1);
    }
    m_chooseOrder->setObjectName(QStringLiteral("btnOrder"));
    m_chooseOrder->setText(QStringLiteral("..."));
    HeaderLayout()->addWidget(m_chooseOrder, 1, 6);
    TCommandRunner::Connect(m_chooseOrder, &QToolButton::clicked, this, [this] { ChooseOrderClick(); });
    SetUpGrid({QStringLiteral("MaterialId"), QStringLiteral("MaterialCode"), QStringLiteral("MaterialName"),
               QStringLiteral("MaterialS1"), QStringLiteral("MaterialS2"), QStringLiteral("MaterialS3"),
               QStringLiteral("MaterialS4"), QStringLiteral("MaterialS5")});
}

TMaterialsoutBillFrm *TMaterialsoutBillFrm::Open(QWidget *owner)
{
    auto *form = new TMaterialsoutBillFrm(owner);
    // An id of 0 or less means there is no newest bill, and no bill is opened.
    if (const int id = form->LastId(); id > 0)
        form->OpenBill(id);
    form->show();
    return form;
}

void TMaterialsoutBillFrm::ShowKindHeader()
{
    const QString texts[3] = {m_bill.ProductCode, m_bill.ProductName, m_bill.ProductS1};
    for (int i = 0; i < 3; ++i)
        m_product[i]->setText(texts[i]);
}

void TMaterialsoutBillFrm::EnableKindHeader(bool enabled)
{
    m_chooseOrder->setEnabled(enabled);
}

void TMaterialsoutBillFrm::ChooseOrderClick()
{
    // The click is ignored while EnableKindHeader has the button disabled, also when this method
    // is called directly rather than from the button.
    if (!m_chooseOrder->isEnabled())
        return;
    const std::optional<ROrderProduct> order = TTouchanPickFrm::Pick(this);
    if (!order)
        return;
    // Only the ROrderProduct part of m_bill is overwritten; the rest of the bill keeps its values.
    static_cast<ROrderProduct &>(m_bill) = *order;
    ShowKindHeader();
    MarkEdited();
}

void TMaterialsoutBillFrm::AddLine()
{
    TMaterialsPickFrm::ShowForLines(this, [this](const RMaterial &material) {
        RMaterialOutdl line;
        line.MaterialId = material.Id;
        line.MaterialCode = material.Code;
        line.MaterialName = material.Name;
        line.MaterialS1 = material.S1;
        line.MaterialS2 = material.S2;
        line.MaterialS3 = material.S3;
        line.MaterialS4 = material.S4;
        line.MaterialS5 = material.S5;
        m_lines->AppendLine(line);
        // After each material is picked, its line is appended and focus moves to the Qty column,
        // ready for the quantity to be typed.
        Grid()->SetCurrentColumn(Grid()->FindColumn(QStringLiteral("Qty")));
        activateWindow();
        Grid()->setFocus();
    });
}

void TMaterialsoutBillFrm::Print()
{
    TBillHeaderSet header;
    header.SetHeader(m_bill, SignBox()->currentText(), QString(), &m_bill);
    PrintReport({&header, m_lines}, ReportGroup);
}

void TMaterialsoutBillFrm::Find()
{
    TMaterialsoutFinderFrm::ShowFor(this);
}
