#pragma once

#include "core/ui/tafrm.h"

// Base of the browsing windows: shown non-modally above the other windows, and freed when
// closed, so a screen opened twice is two independent windows.
class TWinFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TWinFrm(QWidget *owner = nullptr);
};
