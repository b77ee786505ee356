#pragma once

#include "documents/rbill.h"

#include <QList>

// One line of a product receipt: finished products of the production order it names.
struct RProductIndl : RBillLine, ROrderProduct
{
};

using RProductIndls = QList<RProductIndl>;

// One product receipt with its lines.
struct RProductIn : RBillMaster
{
    RProductIndls Lines;
};
