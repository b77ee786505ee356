#pragma once

#include <QString>

class TDataSet;
class TField;

// A key column shown through a lookup table: on the data set it is created on, a hidden integer
// field holding the key and a visible text field showing (and choosing, when written) the name
// of the lookup row with that key. The lookup set becomes a child of the data set, so each data
// set has its own.
class TLookupIdFld
{
public:
    TLookupIdFld(TDataSet *dataSet, const QString &keyName, const QString &nameName, const QString &caption,
                 TDataSet *lookupSet);
    virtual ~TLookupIdFld() = default;
    TLookupIdFld(const TLookupIdFld &) = delete;
    TLookupIdFld &operator=(const TLookupIdFld &) = delete;

    TField *IdFld() const { return m_id; }
    TField *NameFld() const { return m_name; }
    TDataSet *LookupSet() const { return m_lookupSet; }

private:
    TDataSet *m_lookupSet;
    TField *m_id;
    TField *m_name;
};
