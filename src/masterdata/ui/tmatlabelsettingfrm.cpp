/*
 * Hands the shared caption dialog the materials group and opens it through the generic Edit.
 */
#include "masterdata/ui/tmatlabelsettingfrm.h"

TMatlabelSettingFrm::TMatlabelSettingFrm(QWidget *owner) : TLabelSettingFrm(TCaptions::TGroup::Materials, owner)
{
}

bool TMatlabelSettingFrm::EditMaterialCaptions(QWidget *owner)
{
    return Edit<TMatlabelSettingFrm>(owner);
}
