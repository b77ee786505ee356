/*
 * Stores a text column as one code per row pointing into a table of distinct values, with code 0
 * for NULL. An open-addressing hash table with linear probing maps each text to its code and is
 * kept at most half full. Set replaces a row's code and compacts the values once unused texts far
 * outnumber the rows.
 */
#include "core/ttextcolumn.h"

#include <QHashFunctions>
#include <algorithm>
#include <bit>

namespace {

constexpr size_t MinimumSlots = 16;

size_t HashOf(const QString &text)
{
    return qHash(QStringView(text));
}

} // namespace

void TTextColumn::Clear()
{
    m_codes = std::vector<quint32>();
    m_values = std::vector<QString>{QString()};
    m_slots = std::vector<quint32>();
}

quint32 TTextColumn::Intern(const QString &text)
{
    // Only NULL gets code 0. An empty non-null text gets a code of its own.
    if (text.isNull())
        return 0;
    if (m_slots.empty())
        Rehash(MinimumSlots);
    // The mask depends on the slot count being a power of two: it starts at 16 and only doubles or
    // uses bit_ceil.
    const size_t mask = m_slots.size() - 1;
    size_t slot = HashOf(text) & mask;
    for (quint32 code = m_slots[slot]; code != 0; code = m_slots[slot]) {
        if (m_values[code] == text)
            return code;
        slot = (slot + 1) & mask;
    }
    const auto code = quint32(m_values.size());
    m_values.push_back(text);
    m_slots[slot] = code;
    // The size counts the NULL placeholder. With 16 slots, the 8th distinct text makes the size 9,
    // 18 > 16, and the table grows to 32.
    if (m_values.size() * 2 > m_slots.size())
        Rehash(m_slots.size() * 2);
    return code;
}

void TTextColumn::Index(quint32 code)
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = HashOf(m_values[code]) & mask;
    // Index is used only while rehashing, where every code is new to the table, so it needs no
    // comparison.
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = code;
}

void TTextColumn::Rehash(size_t slotCount)
{
    m_slots.assign(slotCount, 0);
    for (quint32 code = 1; code < m_values.size(); ++code)
        Index(code);
}

void TTextColumn::Set(size_t row, const QString &text)
{
    m_codes[row] = Intern(text);
    // Every write may leave a text behind that no row uses; edits repeated on the same rows
    // must not let them pile up.
    if (m_values.size() > 2 * m_codes.size() + 1024)
        DropUnused();
}

void TTextColumn::DropUnused()
{
    std::vector<quint32> renumbered(m_values.size(), 0);
    std::vector<QString> kept{QString()};
    // Codes are renumbered in the order the rows first use them, and the texts are moved out
    // rather than copied.
    for (quint32 &code : m_codes) {
        if (code == 0)
            continue;
        quint32 &to = renumbered[code];
        if (to == 0) {
            to = quint32(kept.size());
            kept.push_back(std::move(m_values[code]));
        }
        code = to;
    }
    m_values.swap(kept);
    // For example, 5 kept texts make the size 6, bit_ceil(12) is 16, and there are never fewer
    // than 16 slots.
    Rehash(std::max(MinimumSlots, std::bit_ceil(m_values.size() * 2)));
}
