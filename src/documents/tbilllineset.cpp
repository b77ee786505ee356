/*
 * Builds the column groups that each document kind's line set combines, and copies the current row
 * to and from the line records. The Add* builders run in a subclass constructor in grid order;
 * each builder fills only its own field pointers, and the others stay null. The Read* and Write*
 * pairs touch only the current row. Records and SetRecords call them once per row, and a Write
 * must happen between Append and Post. BeforePost recomputes the amount from quantity and price
 * each time a row is posted.
 */
#include "documents/tbilllineset.h"

#include "core/tdecimal.h"
#include "core/tglobals.h"
#include "masterdata/tcaptions.h"

void TBillLineSet::AddKeyFields()
{
    // The keys are added without a caption or visibility, so no grid shows them while ReadLine and
    // WriteLine still carry them.
    m_dlId = AddFieldDef(TFieldKind::Integer, QStringLiteral("dlId"), 0, false, QString());
    m_mastId = AddFieldDef(TFieldKind::Integer, QStringLiteral("MastId"), 0, false, QString());
}

void TBillLineSet::AddMaterialFields()
{
    const TMaterialCaptions &material = Captions->Material;
    m_materialId = AddFieldDef(TFieldKind::Integer, QStringLiteral("MaterialId"), 0, true, QStringLiteral("ID"));
    m_materialId->SetDisplayWidth(40);
    m_materialCode = AddFieldDef(TFieldKind::String, QStringLiteral("MaterialCode"), 50, true, material.Code);
    m_materialName = AddFieldDef(TFieldKind::String, QStringLiteral("MaterialName"), 50, true, material.Name);
    m_materialCode->SetDisplayWidth(90);
    m_materialName->SetDisplayWidth(110);
    // The caption array and the loop keep S1...S5 in step: the field at index i is named
    // MaterialS(i+1) and gets the caption at index i.
    const QString captions[5] = {material.S1, material.S2, material.S3, material.S4, material.S5};
    for (int i = 0; i < 5; ++i)
        m_materialS[i] = AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS%1").arg(i + 1), 50, true, captions[i]);
    // The 规格 text (S1) is the one read most; the others are short.
    m_materialS[0]->SetDisplayWidth(150);
}

void TBillLineSet::AddOrderProductFields()
{
    const TProductCaptions &product = Captions->Product;
    m_touchanId = AddFieldDef(TFieldKind::Integer, QStringLiteral("TouchanId"), 0, true, QStringLiteral("投产单"));
    m_touchanId->SetDisplayWidth(50);
    m_productId = AddFieldDef(TFieldKind::Integer, QStringLiteral("ProductId"), 0, true, QStringLiteral("ID"));
    m_productId->SetDisplayWidth(40);
    m_productCode = AddFieldDef(TFieldKind::String, QStringLiteral("ProductCode"), 50, true, product.Code);
    m_productName = AddFieldDef(TFieldKind::String, QStringLiteral("ProductName"), 50, true, product.Name);
    m_productCode->SetDisplayWidth(90);
    m_productName->SetDisplayWidth(110);
    // Same layout as the material group, so product S1 is at index 0 and gets the wide column too.
    const QString captions[5] = {product.S1, product.S2, product.S3, product.S4, product.S5};
    for (int i = 0; i < 5; ++i)
        m_productS[i] = AddFieldDef(TFieldKind::String, QStringLiteral("ProductS%1").arg(i + 1), 50, true, captions[i]);
    m_productS[0]->SetDisplayWidth(150);
}

void TBillLineSet::AddAmountFields()
{
    const TBillCaptions &bill = Captions->Bill;
    // The three numeric columns are Float with size 0, so only the string fields carry a length.
    m_qty = AddFieldDef(TFieldKind::Float, QStringLiteral("Qty"), 0, true, bill.Qty);
    m_price = AddFieldDef(TFieldKind::Float, QStringLiteral("Price"), 0, true, bill.Price);
    m_fund = AddFieldDef(TFieldKind::Float, QStringLiteral("Fund"), 0, true, bill.Fund);
    m_dlNote = AddFieldDef(TFieldKind::String, QStringLiteral("dlNote"), 50, true, bill.dlNotes);
    m_dlNote->SetDisplayWidth(120);
}

void TBillLineSet::ReadLine(RBillLine &line) const
{
    // dlId is 0 for a line that has not been stored yet, and MastId is 0 before the first save of
    // its document.
    line.dlId = m_dlId->AsInteger();
    line.MastId = m_mastId->AsInteger();
    // The numbers travel as variants so that an empty cell stays NULL in the record instead of
    // turning into 0.
    line.Qty = m_qty->AsVariant();
    line.Price = m_price->AsVariant();
    line.Fund = m_fund->AsVariant();
    line.dlNote = m_dlNote->AsString();
}

void TBillLineSet::WriteLine(const RBillLine &line)
{
    m_dlId->SetAsInteger(line.dlId);
    m_mastId->SetAsInteger(line.MastId);
    m_qty->SetAsVariant(line.Qty);
    m_price->SetAsVariant(line.Price);
    m_fund->SetAsVariant(line.Fund);
    m_dlNote->SetAsString(line.dlNote);
}

void TBillLineSet::ReadMaterial(RMaterialLine &line) const
{
    line.MaterialId = m_materialId->AsInteger();
    line.MaterialCode = m_materialCode->AsString();
    line.MaterialName = m_materialName->AsString();
    // The pointers map index i onto the member MaterialS(i+1), in the same order the fields were
    // created.
    QString *texts[5] = {&line.MaterialS1, &line.MaterialS2, &line.MaterialS3, &line.MaterialS4, &line.MaterialS5};
    for (int i = 0; i < 5; ++i)
        *texts[i] = m_materialS[i]->AsString();
}

void TBillLineSet::WriteMaterial(const RMaterialLine &line)
{
    m_materialId->SetAsInteger(line.MaterialId);
    m_materialCode->SetAsString(line.MaterialCode);
    m_materialName->SetAsString(line.MaterialName);
    // The texts are copied into an array so that the loop can pair them with m_materialS by index.
    const QString texts[5] = {line.MaterialS1, line.MaterialS2, line.MaterialS3, line.MaterialS4, line.MaterialS5};
    for (int i = 0; i < 5; ++i)
        m_materialS[i]->SetAsString(texts[i]);
}

void TBillLineSet::ReadOrderProduct(ROrderProduct &line) const
{
    // Only TouchanId is stored with the line; the product id and texts are carried for display.
    line.TouchanId = m_touchanId->AsInteger();
    line.ProductId = m_productId->AsInteger();
    line.ProductCode = m_productCode->AsString();
    line.ProductName = m_productName->AsString();
    QString *texts[5] = {&line.ProductS1, &line.ProductS2, &line.ProductS3, &line.ProductS4, &line.ProductS5};
    for (int i = 0; i < 5; ++i)
        *texts[i] = m_productS[i]->AsString();
}

void TBillLineSet::WriteOrderProduct(const ROrderProduct &line)
{
    m_touchanId->SetAsInteger(line.TouchanId);
    m_productId->SetAsInteger(line.ProductId);
    m_productCode->SetAsString(line.ProductCode);
    m_productName->SetAsString(line.ProductName);
    const QString texts[5] = {line.ProductS1, line.ProductS2, line.ProductS3, line.ProductS4, line.ProductS5};
    for (int i = 0; i < 5; ++i)
        m_productS[i]->SetAsString(texts[i]);
}

// Runs on every post, so an edit to quantity or price refreshes the amount; writing Fund here
// changes the row before it is committed.
void TBillLineSet::BeforePost()
{
    const double qty = m_qty->AsFloat();
    const double price = m_price->AsFloat();
    // If either value is 0, Fund keeps whatever was typed or loaded. For example, qty 4 and price
    // 2.5 post a Fund of 10, while qty 0 leaves a typed amount of 30 unchanged.
    if (qty != 0 && price != 0)
        m_fund->SetAsFloat(RoundHalfAway(qty * price, 2));
}
