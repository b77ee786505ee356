#pragma once

#include "masterdata/ui/tlabelsettingfrm.h"

// The captions of materials: 助查码, 字符型1 … 字符型7, the fixed price row, 数字型2 … 数字型5.
class TMatlabelSettingFrm : public TLabelSettingFrm
{
    Q_OBJECT

public:
    explicit TMatlabelSettingFrm(QWidget *owner = nullptr);

    // The "标签" button: right 13, then this dialog; true when it was closed with OK.
    static bool EditMaterialCaptions(QWidget *owner = nullptr);
};
