/*
 * The material import wizard: a data importer over a new material set, with goods import rules and
 * the "materials.xls" template.
 */
#include "masterdata/ui/tmaterialimporterfrm.h"

#include "masterdata/tmaterialset.h"

// Delegating lets a single new set serve both as the importer's set and as the source of its
// TGoodsImport.
TMaterialImporterFrm::TMaterialImporterFrm(QWidget *owner) : TMaterialImporterFrm(owner, new TMaterialSet)
{
}

TMaterialImporterFrm::TMaterialImporterFrm(QWidget *owner, TMaterialSet *set)
    : TDataImporterFrm(owner, set, TGoodsImport(*set), QStringLiteral("materials.xls"))
{
    setObjectName(QStringLiteral("MaterialImporterFrm"));
}
