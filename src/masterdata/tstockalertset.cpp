/*
 * Lists the materials whose stock is below the lower limit F3 or above the upper limit F4, each
 * tagged with a Side, and counts both sides once each time the list is opened. ShowSide then
 * narrows the list to one side with a filter. Wanted decides, from the configuration and the
 * operator's rights, whether the alerts are shown at all.
 */
#include "masterdata/tstockalertset.h"

#include "core/tapppaths.h"
#include "core/tglobals.h"
#include "core/tinifile.h"
#include "masterdata/tcaptions.h"
#include "users/toperator.h"
#include "users/trights.h"

#include <utility>

namespace {

// A limit of zero, below zero or empty turns its check off, and a missing stock counts as 0. Side
// is 1 below the lower limit, otherwise 2: F3 = 10 with no stock gives 1, and F4 = 100 with stock
// 120 gives 2.
const QString AlertsSql = QStringLiteral(
    "select Id, Code, Name, S1, coalesce(Stock,0) as Stock, F3, F4, S5, "
    "case when F3>0 and coalesce(Stock,0)<F3 then 1 else 2 end as Side "
    "from Materials "
    "where (F3>0 and coalesce(Stock,0)<F3) or (F4>0 and coalesce(Stock,0)>F4) "
    "order by Code, Id");

} // namespace

TStockAlertSet::TStockAlertSet(QObject *parent)
    : TQuerySet(parent),
      m_id(AddField(TFieldKind::Integer, QStringLiteral("Id"), 0, false, QStringLiteral("Id"))),
      m_code(AddField(TFieldKind::String, QStringLiteral("Code"), 50, true, Captions->Material.Code)),
      m_name(AddField(TFieldKind::String, QStringLiteral("Name"), 50, true, Captions->Material.Name)),
      m_s1(AddField(TFieldKind::String, QStringLiteral("S1"), 200, true, Captions->Material.S1)),
      m_stock(AddField(TFieldKind::Float, QStringLiteral("Stock"), 0, true, Captions->Material.Stock)),
      m_f3(AddField(TFieldKind::Float, QStringLiteral("F3"), 0, true, Captions->Material.F3)),
      m_f4(AddField(TFieldKind::Float, QStringLiteral("F4"), 0, true, Captions->Material.F4)),
      m_s5(AddField(TFieldKind::String, QStringLiteral("S5"), 50, true, Captions->Material.S5)),
      m_side(AddField(TFieldKind::Integer, QStringLiteral("Side"), 0, false, QString()))
{
    // Narrow enough for the panel beside the shortcuts.
    for (const auto &[field, width] : {std::pair{m_code, 72}, {m_name, 76}, {m_s1, 84}, {m_stock, 52}, {m_f3, 60},
                                       {m_f4, 60}, {m_s5, 36}})
        field->SetDisplayWidth(width);
}

void TStockAlertSet::OpenAlerts()
{
    // The filter is switched off first so that RecordCount and the counts cover every row
    // returned.
    SetFiltered(false);
    Open(AlertsSql);
    // Index 0 counts the rows below the lower limit, index 1 every other row.
    m_counts = {};
    for (int row = 0; row < RecordCount(); ++row)
        ++m_counts[m_side->ValueAt(row).toInt() == BelowLower ? 0 : 1];
}

void TStockAlertSet::ShowSide(TSide side)
{
    // The filter compares Side with the enum's integer, so the values of TSide must be the 1 and 2
    // the query writes.
    SetFilter(QStringLiteral("Side = %1").arg(int(side)));
    SetFiltered(true);
}

int TStockAlertSet::SideCount(TSide side) const
{
    return m_counts[side == BelowLower ? 0 : 1];
}

bool TStockAlertSet::Wanted()
{
    // A missing StockAlerts entry in the desktop section reads as true; after that, any one of the
    // three material rights is enough.
    if (!TIniFile(TAppPaths::ConfigFile()).ReadBool(QStringLiteral("desktop"), QStringLiteral("StockAlerts"), true))
        return false;
    return CurrentOperator->HasRight(TRights::MaterialClasses) || CurrentOperator->HasRight(TRights::AddMaterial)
        || CurrentOperator->HasRight(TRights::EditMaterial);
}
