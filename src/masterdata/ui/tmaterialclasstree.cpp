/*
 * A class tree over a new material class set, changed only under the material-classes right.
 */
#include "masterdata/ui/tmaterialclasstree.h"

#include "masterdata/tmaterialclassset.h"
#include "users/trights.h"

TMaterialclassTree::TMaterialclassTree(QWidget *parent) : TClassTree(new TMaterialclassSet, TRights::MaterialClasses, parent) {}
