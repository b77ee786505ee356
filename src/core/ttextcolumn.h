#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// The texts of one column of local rows. Each distinct text is kept once and a row holds its
// number, so a column that repeats its values (units, classes, names, codes) costs four bytes
// a row, and sorting ranks the distinct values instead of comparing rows.
//
// Number 0 is the null text; every other number stands for one distinct text (an empty text
// is not a null one). Texts that no row uses any more are dropped once they outnumber the rows.
class TTextColumn
{
public:
    size_t RowCount() const { return m_codes.size(); }
    void Reserve(size_t rows) { m_codes.reserve(rows); }
    void Clear();
    void Append(const QString &text) { m_codes.push_back(Intern(text)); }
    void Set(size_t row, const QString &text);
    const QString &At(size_t row) const { return m_values[m_codes[row]]; }

    // The number of a row's text, and the text of a number, below ValueCount.
    quint32 CodeAt(size_t row) const { return m_codes[row]; }
    quint32 ValueCount() const { return quint32(m_values.size()); }
    const QString &Value(quint32 code) const { return m_values[code]; }

private:
    quint32 Intern(const QString &text);
    void Index(quint32 code);
    void Rehash(size_t slotCount);
    void DropUnused();

    std::vector<quint32> m_codes;
    std::vector<QString> m_values{QString()};
    // Open addressing over the numbers of the non-null texts, by their hash; 0 is a free slot.
    // At most half the slots are taken, so a probe ends soon.
    std::vector<quint32> m_slots;
};
