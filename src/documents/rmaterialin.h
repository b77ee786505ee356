#pragma once

#include "documents/rbill.h"

#include <QList>

// One line of a material receipt as the editor hands it over.
struct RMaterialIndl : RMaterialLine
{
    // The requisition the line fulfils, or NULL.
    QVariant AppId;
    QString AppCode;
};

using RMaterialIndls = QList<RMaterialIndl>;

// One material receipt with its lines.
struct RMaterialIn : RBillMaster
{
    int TypeId = 0;
    QString TypeName;
    RMaterialIndls Lines;
};
