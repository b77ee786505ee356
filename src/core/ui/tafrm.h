#pragma once

#include "core/ui/tformbase.h"

#include <QWidget>

// Base of every plain window of the system. It opens around the mouse pointer.
class TaFrm : public QWidget, public TFormBase
{
    Q_OBJECT

public:
    explicit TaFrm(QWidget *owner = nullptr);
};
