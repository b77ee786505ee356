/*
 * A class tree over a new product class set, with changes guarded by the product-classes right.
 */
#include "masterdata/ui/tproductclasstree.h"

#include "masterdata/tproductclassset.h"
#include "users/trights.h"

TProductclassTree::TProductclassTree(QWidget *parent) : TClassTree(new TProductclassSet, TRights::ProductClasses, parent) {}
