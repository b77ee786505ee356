#include "core/ttextcolumn.h"

#include <QHashFunctions>
#include <algorithm>
#include <bit>

namespace {

constexpr size_t MinimumSlots = 16;
// Texts looked up together; their hashes and first guesses stay on the stack.
constexpr size_t Batch = 64;

// Only a hint: asks for memory to be read before it is needed.
inline void Prefetch(const void *address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    Q_UNUSED(address);
#endif
}

} // namespace

void TTextColumn::Clear()
{
    m_codes = std::vector<quint32>();
    m_values = std::vector<QString>{QString()};
    m_slots = std::vector<TSlot>();
}

quint32 TTextColumn::HashOf(const QString &text)
{
    return quint32(qHash(QStringView(text)));
}

void TTextColumn::Append(std::span<const QString> texts)
{
    if (m_slots.empty())
        m_slots.assign(MinimumSlots, TSlot{0, 0});
    quint32 hashes[Batch];
    quint32 guesses[Batch];
    for (size_t start = 0; start < texts.size(); start += Batch) {
        const std::span<const QString> batch = texts.subspan(start, std::min(Batch, texts.size() - start));
        // Each step reads only what the step before asked for: the slot of a text, then the
        // first text there with the same hash, then its characters. The steps guess; the
        // lookup at the end decides.
        const size_t mask = m_slots.size() - 1;
        for (size_t i = 0; i < batch.size(); ++i) {
            if (batch[i].isNull())
                continue;
            hashes[i] = HashOf(batch[i]);
            Prefetch(&m_slots[hashes[i] & mask]);
        }
        for (size_t i = 0; i < batch.size(); ++i) {
            guesses[i] = 0;
            if (batch[i].isNull())
                continue;
            for (size_t slot = hashes[i] & mask; m_slots[slot].code != 0; slot = (slot + 1) & mask) {
                if (m_slots[slot].hash == hashes[i]) {
                    guesses[i] = m_slots[slot].code;
                    Prefetch(&m_values[guesses[i]]);
                    break;
                }
            }
        }
        for (size_t i = 0; i < batch.size(); ++i) {
            if (guesses[i] != 0)
                Prefetch(m_values[guesses[i]].constData());
        }
        for (size_t i = 0; i < batch.size(); ++i) {
            const QString &text = batch[i];
            // Rows often come in runs of the same text (one document's lines, one class, one
            // unit): the row before settles those without a lookup.
            if (text.isNull())
                m_codes.push_back(0);
            else if (!m_codes.empty() && m_codes.back() != 0 && m_values[m_codes.back()] == text)
                m_codes.push_back(m_codes.back());
            else
                m_codes.push_back(Intern(text, hashes[i]));
        }
    }
}

quint32 TTextColumn::Intern(const QString &text, quint32 hash)
{
    if (m_slots.empty())
        m_slots.assign(MinimumSlots, TSlot{0, 0});
    const size_t mask = m_slots.size() - 1;
    size_t slot = hash & mask;
    for (; m_slots[slot].code != 0; slot = (slot + 1) & mask) {
        if (m_slots[slot].hash == hash && m_values[m_slots[slot].code] == text)
            return m_slots[slot].code;
    }
    const auto code = quint32(m_values.size());
    m_values.push_back(text);
    m_slots[slot] = TSlot{hash, code};
    if (m_values.size() * 2 > m_slots.size())
        Rehash(m_slots.size() * 2, {});
    return code;
}

// Moves the slots to a table of slotCount; a text numbered in renumbered takes its new number
// there and one numbered 0 is left out. Without renumbered every text keeps its number.
void TTextColumn::Rehash(size_t slotCount, const std::vector<quint32> &renumbered)
{
    std::vector<TSlot> table(slotCount, TSlot{0, 0});
    const size_t mask = slotCount - 1;
    for (const TSlot &from : m_slots) {
        if (from.code == 0)
            continue;
        const quint32 code = renumbered.empty() ? from.code : renumbered[from.code];
        if (code == 0)
            continue;
        size_t slot = from.hash & mask;
        while (table[slot].code != 0)
            slot = (slot + 1) & mask;
        table[slot] = TSlot{from.hash, code};
    }
    m_slots.swap(table);
}

void TTextColumn::Set(size_t row, const QString &text)
{
    m_codes[row] = text.isNull() ? 0 : Intern(text, HashOf(text));
    // Every write may leave a text behind that no row uses; edits repeated on the same rows
    // must not let them pile up.
    if (m_values.size() > 2 * m_codes.size() + 1024)
        DropUnused();
}

void TTextColumn::DropUnused()
{
    std::vector<quint32> renumbered(m_values.size(), 0);
    std::vector<QString> kept{QString()};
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
    Rehash(std::max(MinimumSlots, std::bit_ceil(m_values.size() * 2)), renumbered);
}
