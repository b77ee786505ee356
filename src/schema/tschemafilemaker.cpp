/*
 * Builds the default embedded database from the current schema; an absent or empty file counts as
 * missing.
 */
#include "schema/tschemafilemaker.h"

#include "schema/tschema.h"
#include "schema/tschemacreator.h"

#include <QFileInfo>

bool TSchemaFileMaker::IsMissing(const QString &path) const
{
    return !QFileInfo::exists(path) || TSchemaCreator::IsEmptyFile(path);
}

void TSchemaFileMaker::Create(const QString &path) const
{
    TSchemaCreator::CreateFile(path, TSchema::Current());
}
