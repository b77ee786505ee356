/*
 * Lists the product receipt and return lines of one production order, with their document's code,
 * date, notes, makers and auditors, read by one statement joining productsin and productsindl.
 * Load first reopens the owned TTouchanSet on the same order and then replaces the rows, so
 * Touchans and the lines describe one order.
 */
#include "production/ttourchaninsset.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tcaptions.h"
#include "production/ttouchanset.h"

#include <QSqlQuery>

namespace {

// Documents of one date follow their entry (Id), lines their document's order, so the list reads
// the same on every engine.
const QString InsSql = QStringLiteral(
    "select d.dlId, m.Code as BillCode, m.BizDate, case when m.SignId=1 then d.Qty end as Qtyin, "
    "case when m.SignId=1 then null else d.Qty end as Qtyout, d.dlNote, m.Notes, m.Billman, m.BillTime, "
    "m.Checkman, m.CheckTime "
    "from productsin m inner join productsindl d on m.Id=d.MastId where d.TouchanId=:TouchanId "
    "order by m.BizDate, m.Id, d.dlId");

} // namespace

// m_touchans is parented to this set, so it is destroyed with it.
TTourchanInsSet::TTourchanInsSet(QObject *parent) : TZrClientDataSet(parent), m_touchans(new TTouchanSet(this))
{
    const TBillCaptions &bill = Captions->ProductBill;
    m_dlId = AddFieldDef(TFieldKind::Integer, QStringLiteral("dlId"), 0, false, QStringLiteral("dlId"));
    m_billCode = AddFieldDef(TFieldKind::String, QStringLiteral("BillCode"), 20, true, bill.Code);
    m_bizDate = AddFieldDef(TFieldKind::DateTime, QStringLiteral("BizDate"), 0, true, bill.BizDate);
    m_bizDate->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    // Qtyin is filled only for documents with SignId 1; any other sign puts the quantity under
    // Qtyout, so each line shows its quantity in one column only.
    m_qtyin = AddFieldDef(TFieldKind::Float, QStringLiteral("Qtyin"), 0, true, QStringLiteral("产品|入库"));
    m_qtyout = AddFieldDef(TFieldKind::Float, QStringLiteral("Qtyout"), 0, true, QStringLiteral("产品|退库"));
    m_dlNote = AddFieldDef(TFieldKind::String, QStringLiteral("dlNote"), 50, true, bill.dlNotes);
    m_notes = AddFieldDef(TFieldKind::String, QStringLiteral("Notes"), 50, true, bill.Notes);
    m_billman = AddFieldDef(TFieldKind::String, QStringLiteral("Billman"), 20, true, bill.Billman);
    m_billTime = AddFieldDef(TFieldKind::DateTime, QStringLiteral("BillTime"), 0, true, bill.BillTime);
    m_checkman = AddFieldDef(TFieldKind::String, QStringLiteral("Checkman"), 20, true, bill.Checkman);
    m_checkTime = AddFieldDef(TFieldKind::DateTime, QStringLiteral("CheckTime"), 0, true, bill.CheckTime);
    // A whole number, date, note and time each fit their column.
    m_billCode->SetDisplayWidth(100);
    m_bizDate->SetDisplayWidth(84);
    m_dlNote->SetDisplayWidth(120);
    m_notes->SetDisplayWidth(120);
    m_billman->SetDisplayWidth(80);
    m_billTime->SetDisplayWidth(140);
    m_checkman->SetDisplayWidth(80);
    m_checkTime->SetDisplayWidth(140);
    CreateDataSet();
}

void TTourchanInsSet::Load(int touchanId)
{
    // An order that no longer exists leaves Touchans empty, while the lines are still read by the
    // same TouchanId.
    m_touchans->OpenById(touchanId);
    QSqlQuery query = Database->Select(InsSql, {{QStringLiteral("TouchanId"), touchanId}});
    // The loaded rows replace the previous ones; First makes the first line current.
    LoadFrom(query);
    First();
}
