#pragma once

#include <QPixmap>

// The picture of an operator: a head and shoulders, 32 x 32 pixels.
class TOperatorIcon
{
public:
    static QPixmap Pixmap();
};
