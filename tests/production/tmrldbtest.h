#pragma once

#include "masterdata/tcaptions.h"
#include "support/tsettingsdbtest.h"

#include <QString>
#include <QVariant>

// The requirement fixture: the default captions, and rows stored straight into the tables the
// requirement list reads. Products and materials take codes from their keys ("P1", "M1").
class TMRLDbTest : public TSettingsDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void AddProduct(int id);
    void AddMaterial(int id, const QVariant &stock, const QVariant &apps, const QString &name = QString(),
                     const QString &s1 = QString(), const QString &unit = QString());
    void AddBomLine(int id, int productId, const QVariant &materialId, const QVariant &qty);
    void AddOrder(int id, int productId, const QVariant &qty, const QVariant &status);
    // Lets bill-of-materials lines name materials the table does not hold, as databases carried
    // over from before the tables were tied together do.
    void DropMaterialReferences();

private:
    TCaptions m_captions;
};
