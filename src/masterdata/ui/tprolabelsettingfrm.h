#pragma once

#include "masterdata/ui/tlabelsettingfrm.h"

// The captions of products: 助查码, 字符型1 … 字符型7, 数字型1 … 数字型5, 备注型.
class TProlabelSettingFrm : public TLabelSettingFrm
{
    Q_OBJECT

public:
    explicit TProlabelSettingFrm(QWidget *owner = nullptr);

    // The "标签" button: right 13, then this dialog; true when it was closed with OK.
    static bool EditProductCaptions(QWidget *owner = nullptr);
};
