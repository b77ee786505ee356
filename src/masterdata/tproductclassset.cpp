/*
 * Binds the class set to the table productclass.
 */
#include "masterdata/tproductclassset.h"

TProductclassSet::TProductclassSet(QObject *parent) : TClassSet(QStringLiteral("productclass"), parent) {}
