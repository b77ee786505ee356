#pragma once

#include "masterdata/ui/tlabelsettingfrm.h"

// The captions of the three descriptions of bill of materials lines.
class TBomlabelSettingFrm : public TLabelSettingFrm
{
    Q_OBJECT

public:
    explicit TBomlabelSettingFrm(QWidget *owner = nullptr);

    // The "标签" button: right 13, then this dialog; true when it was closed with OK.
    static bool EditBomCaptions(QWidget *owner = nullptr);
};
