#pragma once

#include "tcaptionsdbtest.h"
#include "users/toperator.h"

#include <QString>
#include <QVariant>

// The materials fixture: the default captions, prices visible, and an operator holding the
// rights to add and edit materials.
class TMaterialDbTest : public TCaptionsDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A material stored directly in the table.
    void InsertMaterial(int id, const QString &classId, const QString &name);
    // One column of one stored material.
    QVariant Stored(int id, const QString &column);
    int MaterialCount();

    TOperator Operator;

private:
    bool m_priceVisible = false;
    const TRightsCheck *m_previousRights = nullptr;
};
