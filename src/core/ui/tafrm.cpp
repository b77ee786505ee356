/*
 * Makes a top-level window that is placed at the mouse pointer.
 */
#include "core/ui/tafrm.h"

TaFrm::TaFrm(QWidget *owner) : QWidget(owner, Qt::Window), TFormBase(this, AtPointer) {}
