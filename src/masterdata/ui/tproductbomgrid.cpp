/*
 * Binds the grid to its own BOM set, locks the columns copied from the material, and sums amounts
 * in the footer only while the amount field is visible.
 */
#include "masterdata/ui/tproductbomgrid.h"

#include "masterdata/tproductbomset.h"
#include "users/trights.h"

TProductBomGrid::TProductBomGrid(QWidget *parent) : TzrBillGrid(parent), m_bomSet(new TProductBomSet(this))
{
    SetDataSet(m_bomSet);
    SetLayoutId(LayoutKey);
    // Only these eight material columns are locked here; SetAllColumnsReadOnly locks the rest for
    // a grid that only shows the lines.
    for (TField *field : {m_bomSet->MaterialCodeFld(), m_bomSet->MaterialNameFld(), m_bomSet->MaterialS1Fld(),
                          m_bomSet->MaterialS2Fld(), m_bomSet->MaterialS3Fld(), m_bomSet->MaterialS4Fld(),
                          m_bomSet->MaterialS5Fld(), m_bomSet->MaterialPriceFld()})
        SetColumnReadOnly(field->FieldName(), true);
    // Without the right to see prices there is no amount, and so no sum of it.
    if (m_bomSet->FundFld()->Visible())
        SetFooterSum(m_bomSet->FundFld()->FieldName());
}

void TProductBomGrid::SetAllColumnsReadOnly()
{
    for (int i = 0; i < m_bomSet->FieldCount(); ++i)
        SetColumnReadOnly(m_bomSet->Field(i)->FieldName(), true);
}

int TProductBomGrid::ExportRight() const
{
    return TRights::ExportBom;
}
