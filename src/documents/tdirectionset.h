#pragma once

#include "core/tzrclientdataset.h"

// The two directions a document may move stock, as a lookup table: Id 1 the normal movement,
// Id -1 its reversal, with the names each kind of document shows for them.
class TDirectionSet : public TZrClientDataSet
{
    Q_OBJECT

public:
    TDirectionSet(const QString &normalName, const QString &reverseName, QObject *parent = nullptr);

    TField *IdFld() const { return m_id; }
    TField *NameFld() const { return m_name; }

private:
    TField *m_id;
    TField *m_name;
};
