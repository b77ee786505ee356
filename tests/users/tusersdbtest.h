#pragma once

#include "core/tdatabase.h"
#include "support/tsettingsdbtest.h"
#include "support/ttesthome.h"
#include "users/toperator.h"

#include <QString>

// A new database with the full schema (the "sa" row included), an empty program folder for
// cfg.ini, and a `CurrentOperator` of the test's own.
class TUsersDbTest : public TSettingsDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes an operator row as given: `password` is stored as it is (clear text, like an
    // older database, or a hash).
    void InsertOperator(const QString &loginId, const QString &password, const QString &rights = QString());
    // The stored password of the operator, or a null text without such a row.
    QString StoredPassword(const QString &loginId);
    int OperatorCount();

    TTestHome Home;
    TOperator Current;

private:
    TOperator *m_previousOperator = nullptr;
};
