#include "masterdata/ui/tprolabelsettingfrm.h"

TProlabelSettingFrm::TProlabelSettingFrm(QWidget *owner) : TLabelSettingFrm(TCaptions::TGroup::Products, owner)
{
}

bool TProlabelSettingFrm::EditProductCaptions(QWidget *owner)
{
    return Edit<TProlabelSettingFrm>(owner);
}
