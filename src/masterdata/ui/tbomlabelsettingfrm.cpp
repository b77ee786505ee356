/*
 * Ties the shared caption dialog to the Bom caption group.
 */
#include "masterdata/ui/tbomlabelsettingfrm.h"

TBomlabelSettingFrm::TBomlabelSettingFrm(QWidget *owner) : TLabelSettingFrm(TCaptions::TGroup::Bom, owner)
{
}

bool TBomlabelSettingFrm::EditBomCaptions(QWidget *owner)
{
    return Edit<TBomlabelSettingFrm>(owner);
}
