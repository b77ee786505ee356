#pragma once

#include <QString>
#include <vector>

class TDataSet;
class TField;

// A sort text of TDataSet ("Code ASC,Name DESC") bound to its fields. Text sorts in Chinese
// pinyin order through collation keys computed once per sort, so comparing two rows never
// calls the collator.
class TSortOrder
{
public:
    // Raises EDatabaseError for a field the data set does not have.
    TSortOrder(const QString &text, const TDataSet &dataSet);

    bool IsEmpty() const { return m_keys.empty(); }
    // Orders the rows (physical row numbers); rows that compare equal keep their order.
    void Sort(std::vector<int> &rows) const;

private:
    struct TKey
    {
        const TField *field;
        bool descending;
    };
    std::vector<TKey> m_keys;
};
