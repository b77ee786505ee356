#pragma once

#include "masterdata/ui/tdataimporterfrm.h"

class TProductSet;

// The import wizard of the products, with the template "products.xls".
class TProductImporterFrm : public TDataImporterFrm
{
    Q_OBJECT

public:
    explicit TProductImporterFrm(QWidget *owner = nullptr);

private:
    TProductImporterFrm(QWidget *owner, TProductSet *set);
};
