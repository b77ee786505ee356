#pragma once

#include "documents/rbill.h"

#include <QList>

// One line of a material issue: the material handed out (or back).
struct RMaterialOutdl : RMaterialLine
{
};

using RMaterialOutdls = QList<RMaterialOutdl>;

// One material issue to the production order it names, with its lines.
struct RMaterialOut : RBillMaster, ROrderProduct
{
    RMaterialOutdls Lines;
};
