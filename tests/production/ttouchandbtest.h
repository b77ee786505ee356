#pragma once

#include "masterdata/tcaptions.h"
#include "support/tsettingsdbtest.h"
#include "users/toperator.h"

#include <QString>
#include <QVariant>

// The production orders fixture: the default captions, an operator holding right 7 (placing
// orders), and products of the classes 01, 0101 and 02.
class TTouchanDbTest : public TSettingsDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An order stored directly; a null `status` stores NULL, as old data may hold.
    void InsertOrder(int id, int productId, double qty, const QVariant &status);
    // One column of one stored order.
    QVariant Stored(int id, const QString &column);

    TOperator Operator;

private:
    TCaptions m_captions;
    const TRightsCheck *m_previousRights = nullptr;
};
