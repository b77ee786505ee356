#pragma once

#include "masterdata/ui/tclasstree.h"

// The tree of the materials' classes; changing them needs right 1.
class TMaterialclassTree : public TClassTree
{
    Q_OBJECT

public:
    explicit TMaterialclassTree(QWidget *parent = nullptr);
};
