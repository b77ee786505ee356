#pragma once

#include "support/tsettingsdbtest.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Class rows written straight into a fresh database, and read back, for the class sets and trees.
class TClassDbTest : public TSettingsDbTest
{
protected:
    // Classes as (code, name) pairs.
    void InsertNamed(const QList<QPair<QString, QString>> &classes, const QString &table = QStringLiteral("materialclass"));
    // Classes named after their codes.
    void Insert(const QStringList &codes, const QString &table = QStringLiteral("materialclass"));
    QStringList StoredCodes(const QString &table = QStringLiteral("materialclass"));
};
