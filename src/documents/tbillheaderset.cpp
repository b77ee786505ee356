/*
 * Keeps the header of the document on screen as a one-row in-memory set for the print layouts. The
 * constructor declares every column and creates the set. SetHeader then rebuilds the set and
 * writes one row from the master record, the direction and type names the caller has already
 * resolved, and an optional order. Dates are stored as formatted text, not as date values.
 */
#include "documents/tbillheaderset.h"

#include "core/tglobals.h"
#include "masterdata/tcaptions.h"

#include <QDateTime>

namespace {

// A NULL value, an unsaved or unaudited time, prints as empty text rather than a zero date.
// Otherwise the value is read as a date-time, so a plain date comes out as just its day in the
// "yyyy-MM-dd" format.
QString DateText(const QVariant &value, const QString &format)
{
    return value.isNull() ? QString() : value.toDateTime().toString(format);
}

} // namespace

TBillHeaderSet::TBillHeaderSet(QObject *parent) : TZrClientDataSet(parent)
{
    const TBillCaptions &bill = Captions->Bill;
    const TProductCaptions &product = Captions->Product;
    // The column names here are the names the layouts refer to. The dates are String columns of
    // width 20, which fits "yyyy-MM-dd hh:mm:ss" (19 characters).
    m_id = AddFieldDef(TFieldKind::Integer, QStringLiteral("Id"), 0, true, QStringLiteral("ID"));
    m_code = AddFieldDef(TFieldKind::String, QStringLiteral("Code"), 30, true, bill.Code);
    m_bizDate = AddFieldDef(TFieldKind::String, QStringLiteral("BizDate"), 20, true, bill.BizDate);
    m_signName = AddFieldDef(TFieldKind::String, QStringLiteral("SignName"), 20, true, bill.SignId);
    // Only the type and order columns use literal captions; the others follow the caption tables.
    m_typeName = AddFieldDef(TFieldKind::String, QStringLiteral("TypeName"), 20, true, QStringLiteral("类别"));
    m_touchanId = AddFieldDef(TFieldKind::Integer, QStringLiteral("TouchanId"), 0, true, QStringLiteral("投产单"));
    m_productCode = AddFieldDef(TFieldKind::String, QStringLiteral("ProductCode"), 50, true, product.Code);
    m_productName = AddFieldDef(TFieldKind::String, QStringLiteral("ProductName"), 50, true, product.Name);
    m_productS1 = AddFieldDef(TFieldKind::String, QStringLiteral("ProductS1"), 50, true, product.S1);
    m_billman = AddFieldDef(TFieldKind::String, QStringLiteral("Billman"), 30, true, bill.Billman);
    m_billTime = AddFieldDef(TFieldKind::String, QStringLiteral("BillTime"), 20, true, bill.BillTime);
    m_checkman = AddFieldDef(TFieldKind::String, QStringLiteral("Checkman"), 30, true, bill.Checkman);
    m_checkTime = AddFieldDef(TFieldKind::String, QStringLiteral("CheckTime"), 20, true, bill.CheckTime);
    m_notes = AddFieldDef(TFieldKind::String, QStringLiteral("Notes"), 50, true, bill.Notes);
    CreateDataSet();
}

void TBillHeaderSet::SetHeader(const RBillMaster &bill, const QString &signName, const QString &typeName,
                               const ROrderProduct *order)
{
    // Creating the set again drops the previous header row, so the set holds only the row appended
    // below.
    CreateDataSet();
    Append();
    m_id->SetAsInteger(bill.Id);
    m_code->SetAsString(bill.Code);
    m_bizDate->SetAsString(DateText(bill.BizDate, QStringLiteral("yyyy-MM-dd")));
    m_signName->SetAsString(signName);
    m_typeName->SetAsString(typeName);
    // Without an order, the four order columns are left as Append gave them.
    if (order) {
        m_touchanId->SetAsInteger(order->TouchanId);
        m_productCode->SetAsString(order->ProductCode);
        m_productName->SetAsString(order->ProductName);
        m_productS1->SetAsString(order->ProductS1);
    }
    m_billman->SetAsString(bill.Billman);
    m_billTime->SetAsString(DateText(bill.BillTime, QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    m_checkman->SetAsString(bill.Checkman);
    m_checkTime->SetAsString(DateText(bill.CheckTime, QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    m_notes->SetAsString(bill.Notes);
    // Posting commits the row so the layouts read the values just written.
    Post();
}
