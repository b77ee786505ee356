#pragma once

#include "masterdata/ui/tclasstree.h"

// The tree of the products' classes; changing them needs right 4.
class TProductclassTree : public TClassTree
{
    Q_OBJECT

public:
    explicit TProductclassTree(QWidget *parent = nullptr);
};
