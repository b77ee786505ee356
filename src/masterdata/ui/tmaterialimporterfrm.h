#pragma once

#include "masterdata/ui/tdataimporterfrm.h"

class TMaterialSet;

// The import wizard of the materials, with the template "materials.xls".
class TMaterialImporterFrm : public TDataImporterFrm
{
    Q_OBJECT

public:
    explicit TMaterialImporterFrm(QWidget *owner = nullptr);

private:
    TMaterialImporterFrm(QWidget *owner, TMaterialSet *set);
};
