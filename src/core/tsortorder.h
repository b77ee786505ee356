#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

class TDataSet;
class TField;

// A sort text of TDataSet ("Code ASC,Name DESC") bound to its fields. Text sorts in Chinese
// pinyin order. Sorting ranks each key's distinct values (a collation key per distinct text,
// not per row) and then orders the rows by their ranks, so a million rows that repeat their
// values sort in a fraction of a second.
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

    // The rank of each row's value for one key, by the row's position in `rows`: 0 for NULL,
    // then from 1 in ascending order, equal values sharing a rank. Answer the highest rank.
    static quint32 RankStoredTexts(const TField *field, const std::vector<int> &rows, std::vector<quint32> &ranks);
    static quint32 RankTexts(const TField *field, const std::vector<int> &rows, std::vector<quint32> &ranks);
    static quint32 RankNumbers(const TField *field, const std::vector<int> &rows, std::vector<quint32> &ranks);

    std::vector<TKey> m_keys;
};
