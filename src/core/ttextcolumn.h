#pragma once

#include <QString>
#include <QtGlobal>
#include <span>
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
    void Append(const QString &text) { Append(std::span<const QString>(&text, 1)); }
    // Loading appends many rows at once: their texts are looked up together, so that the waits
    // on memory of one lookup overlap those of the others.
    void Append(std::span<const QString> texts);
    void Set(size_t row, const QString &text);
    const QString &At(size_t row) const { return m_values[m_codes[row]]; }

    // The number of a row's text, and the text of a number, below ValueCount.
    quint32 CodeAt(size_t row) const { return m_codes[row]; }
    quint32 ValueCount() const { return quint32(m_values.size()); }
    const QString &Value(quint32 code) const { return m_values[code]; }

private:
    // A non-null text's number and its hash, kept so that a probe passes other texts without
    // reading them and growing never hashes a text again. Number 0 marks a free slot.
    struct TSlot
    {
        quint32 hash;
        quint32 code;
    };

    static quint32 HashOf(const QString &text);
    // The number of a non-null text of the given hash, a new one if the text is new.
    quint32 Intern(const QString &text, quint32 hash);
    void Rehash(size_t slotCount, const std::vector<quint32> &renumbered);
    void DropUnused();

    std::vector<quint32> m_codes;
    std::vector<QString> m_values{QString()};
    // Open addressing over the non-null texts; at most half the slots are taken, so a probe
    // ends soon.
    std::vector<TSlot> m_slots;
};
