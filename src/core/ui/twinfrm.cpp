/*
 * Makes each browsing window stay on top and delete itself when closed.
 */
#include "core/ui/twinfrm.h"

TWinFrm::TWinFrm(QWidget *owner) : TaFrm(owner)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
}
