/*
 * Binds the class set to the table materialclass.
 */
#include "masterdata/tmaterialclassset.h"

TMaterialclassSet::TMaterialclassSet(QObject *parent) : TClassSet(QStringLiteral("materialclass"), parent) {}
