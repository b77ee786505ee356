/*
 * Sorts row numbers by an order such as "Code desc, Name". Each key turns the rows into dense
 * ranks, 0 for NULL and 1 upward for values, and a stable counting sort per key, from the last key
 * to the first, gives the combined order. Texts rank by Chinese pinyin collation, with ties broken
 * by character codes; numbers and date-times rank by value. Each distinct text is ranked once, and
 * large sets of distinct texts first try a cheap guess that is checked before it is used.
 */
#include "core/tsortorder.h"

#include "core/edatabaseerror.h"
#include "core/tdataset.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <numeric>

namespace {

TFieldKind ValueKind(const TField *field)
{
    // A lookup field sorts by the kind of its result field.
    return field->IsLookup() ? field->LookupResultField()->Kind() : field->Kind();
}

bool IsTextKind(TFieldKind kind)
{
    return kind == TFieldKind::String || kind == TFieldKind::FixedString || kind == TFieldKind::Memo
           || kind == TFieldKind::Blob;
}

const QCollator &Collator()
{
    // Built once and shared by every call; the Chinese locale gives pinyin order.
    static const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator;
}

// Pinyin order, and texts the collation cannot tell apart in a fixed order by their characters.
int CompareTexts(const QString &a, const QString &b)
{
    const int result = Collator().compare(a, b);
    // Falling back to the character codes gives distinct texts distinct ranks.
    return result != 0 ? result : a.compare(b);
}

// Many distinct texts (a column of codes) are slow to sort by collation keys. A cheap guess
// at their order: each character's place among the characters the texts use, letter case
// aside, packed for as many leading characters as fit in 64 bits; texts that tie on that are
// put in order exactly. False when the ties are too many for the guess to help.
bool GuessOrder(const std::vector<QString> &texts, std::vector<quint32> &order)
{
    static const QCollator caseless = [] {
        QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator;
    }();
    // One slot per UTF-16 code unit. It first marks the units the texts use, then holds each
    // unit's weight, so a surrogate half is weighed on its own.
    std::vector<quint32> weights(0x10000, 0);
    for (const QString &text : texts) {
        for (const QChar c : text)
            weights[c.unicode()] = 1;
    }
    std::vector<char16_t> used;
    for (char32_t c = 0; c < weights.size(); ++c) {
        if (weights[c] != 0)
            used.push_back(char16_t(c));
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(used.size());
    for (const char16_t c : used)
        keys.push_back(caseless.sortKey(QString(QChar(c))));
    std::vector<quint32> byKey(used.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](quint32 a, quint32 b) { return keys[a].compare(keys[b]) < 0; });
    quint32 weight = 0;
    for (size_t i = 0; i < byKey.size(); ++i) {
        // Weights start at 1, leaving 0 for "past the end of the text", so "ab" packs below "abc".
        if (i == 0 || keys[byKey[i - 1]].compare(keys[byKey[i]]) != 0)
            ++weight;
        weights[used[byKey[i]]] = weight;
    }

    // Example: 40 distinct weights need bit_width(40) = 6 bits, so 64 / 6 = 10 leading characters
    // fit, with 4 bits left over at the bottom.
    const int bits = std::max(1, int(std::bit_width(weight)));
    const qsizetype perWord = 64 / bits;
    std::vector<std::pair<quint64, quint32>> packed(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const QString &text = texts[i];
        quint64 value = 0;
        for (qsizetype c = 0; c < std::min(text.size(), perWord); ++c)
            value |= quint64(weights[text[c].unicode()]) << (64 - bits * (c + 1));
        packed[i] = {value, quint32(i)};
    }
    std::sort(packed.begin(), packed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t i = 0; i < packed.size(); ++i)
        order[i] = packed[i].second;
    constexpr size_t MaxTies = 256;
    // Runs of equal packed words are put in exact order with CompareTexts. One run longer than
    // MaxTies gives up the guess. Per-character weights need not agree with the collation of whole
    // texts, so the caller still checks the result.
    for (size_t begin = 0; begin < packed.size();) {
        size_t end = begin + 1;
        while (end < packed.size() && packed[end].first == packed[begin].first)
            ++end;
        if (end - begin > MaxTies)
            return false;
        std::sort(order.begin() + qsizetype(begin), order.begin() + qsizetype(end),
                  [&](quint32 a, quint32 b) { return CompareTexts(texts[a], texts[b]) < 0; });
        begin = end;
    }
    return true;
}

// The rank (from 1) of each of the distinct texts.
std::vector<quint32> RankDistinctTexts(const std::vector<QString> &texts)
{
    std::vector<quint32> order(texts.size());
    std::vector<quint32> ranks(texts.size());
    // A guess holds when every text comes after the one before it.
    constexpr size_t WorthGuessing = 1024;
    // Only 1024 distinct texts or more try the guess. It is kept only when each text compares
    // strictly after the one before it; otherwise the full sort below runs.
    if (texts.size() >= WorthGuessing && GuessOrder(texts, order)) {
        size_t i = 1;
        while (i < order.size() && CompareTexts(texts[order[i - 1]], texts[order[i]]) < 0)
            ++i;
        if (i == order.size()) {
            for (i = 0; i < order.size(); ++i)
                ranks[order[i]] = quint32(i + 1);
            return ranks;
        }
    }

    // Full sort: one collation key per text, computed once, then sorted by index.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString &text : texts)
        keys.push_back(Collator().sortKey(text));
    const auto compare = [&](quint32 a, quint32 b) {
        const int result = keys[a].compare(keys[b]);
        return result != 0 ? result : texts[a].compare(texts[b]);
    };
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) { return compare(a, b) < 0; });
    // Texts that compare equal share a rank, and ranks run 1, 2, 3 without gaps.
    quint32 rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || compare(order[i - 1], order[i]) != 0)
            ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

} // namespace

TSortOrder::TSortOrder(const QString &text, const TDataSet &dataSet)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Items are split by commas, each as "name [ASC|DESC]" with brackets around the name stripped.
    // Example: "[Code] desc, Name" sorts by Code descending, then Name ascending. Words after the
    // second are not read; an unknown field or direction raises EDatabaseError.
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = item.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        QString name = words.first();
        if (name.startsWith(u'[') && name.endsWith(u']'))
            name = name.mid(1, name.size() - 2);
        const TField *field = dataSet.FindField(name);
        if (!field)
            throw EDatabaseError(QStringLiteral("排序字段 %1 不存在").arg(name));
        bool descending = false;
        if (words.size() > 1) {
            if (words[1].compare(u"DESC", Qt::CaseInsensitive) == 0)
                descending = true;
            else if (words[1].compare(u"ASC", Qt::CaseInsensitive) != 0)
                throw EDatabaseError(QStringLiteral("排序方式 %1 无效, 应是 ASC 或 DESC").arg(words[1]));
        }
        m_keys.push_back({field, descending});
    }
}

void TSortOrder::Sort(std::vector<int> &rows) const
{
    // With no keys, or fewer than two rows, the rows stay as they are.
    if (m_keys.empty() || rows.size() < 2)
        return;
    const size_t count = rows.size();
    // Positions in `rows`, ordered one key at a time from the least significant one. Every pass
    // is stable, so rows that tie on a key keep the order of the keys after it, and rows equal
    // on every key keep their order.
    std::vector<quint32> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::vector<quint32> ranks(count);
    std::vector<quint32> sorted(count);
    // Keys run from the least significant, so the first key listed has the last and deciding pass.
    for (auto key = m_keys.rbegin(); key != m_keys.rend(); ++key) {
        const TField *field = key->field;
        quint32 top;
        // Text stored in the field itself ranks by its stored codes; lookups and other text kinds
        // rank by their text; every other kind ranks by value.
        if (!field->IsLookup() && field->IsText())
            top = RankStoredTexts(field, rows, ranks);
        else if (IsTextKind(ValueKind(field)))
            top = RankTexts(field, rows, ranks);
        else
            top = RankNumbers(field, rows, ranks);
        // A top of 0 means every row is NULL for this key, so the pass would change nothing.
        if (top == 0)
            continue;
        // Rank r becomes top - r, and NULL's 0 becomes top, so NULLs come first ascending and last
        // descending. Example with top 3: 1 becomes 2, 3 becomes 0 and NULL becomes 3.
        if (key->descending) {
            for (quint32 &rank : ranks)
                rank = top - rank;
        }
        // Counting sort. Rank r is counted at slot r+1, so after the running sum starts[r] is the
        // first output slot for rank r. Walking `order` in its current sequence keeps equal ranks
        // in the previous pass's order.
        std::vector<quint32> starts(size_t(top) + 2, 0);
        for (const quint32 rank : ranks)
            ++starts[size_t(rank) + 1];
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (const quint32 position : order)
            sorted[starts[ranks[position]]++] = position;
        order.swap(sorted);
    }
    std::vector<int> result(count);
    for (size_t i = 0; i < count; ++i)
        result[i] = rows[order[i]];
    rows.swap(result);
}

quint32 TSortOrder::RankStoredTexts(const TField *field, const std::vector<int> &rows, std::vector<quint32> &ranks)
{
    // Each row holds a code into the column's distinct values: CodeAt gives it and At gives its
    // text.
    const TTextColumn &column = field->m_texts;
    const std::vector<bool> &nulls = field->m_nulls;
    // The distinct texts the rows use, numbered from 1 in the order they are met.
    std::vector<quint32> numberOfCode(column.ValueCount(), 0);
    std::vector<QString> distinct;
    for (const int row : rows) {
        // NULL rows take no number and get rank 0 below.
        if (nulls[size_t(row)])
            continue;
        quint32 &number = numberOfCode[column.CodeAt(size_t(row))];
        if (number == 0) {
            distinct.push_back(column.At(size_t(row)));
            number = quint32(distinct.size());
        }
    }
    const std::vector<quint32> rankOf = RankDistinctTexts(distinct);
    // Turns each code's first-met number into its rank, so every row then needs only one lookup.
    for (quint32 &number : numberOfCode) {
        if (number != 0)
            number = rankOf[number - 1];
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto row = size_t(rows[i]);
        ranks[i] = nulls[row] ? 0 : numberOfCode[column.CodeAt(row)];
    }
    // The largest rank becomes the top for the counting sort.
    return rankOf.empty() ? 0 : *std::max_element(rankOf.begin(), rankOf.end());
}

// Texts that are not stored in the field itself: lookups and bytes.
quint32 TSortOrder::RankTexts(const TField *field, const std::vector<int> &rows, std::vector<quint32> &ranks)
{
    // The hash merges equal texts, so collation runs once per distinct text. ranks holds first-met
    // numbers until they are replaced below.
    QHash<QString, quint32> numbers;
    std::vector<QString> distinct;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (field->NullAt(rows[i])) {
            ranks[i] = 0;
            continue;
        }
        const QString text = field->TextAt(rows[i]);
        auto found = numbers.constFind(text);
        if (found == numbers.constEnd()) {
            distinct.push_back(text);
            found = numbers.insert(text, quint32(distinct.size()));
        }
        ranks[i] = *found;
    }
    const std::vector<quint32> rankOf = RankDistinctTexts(distinct);
    for (quint32 &rank : ranks) {
        if (rank != 0)
            rank = rankOf[rank - 1];
    }
    return rankOf.empty() ? 0 : *std::max_element(rankOf.begin(), rankOf.end());
}

quint32 TSortOrder::RankNumbers(const TField *field, const std::vector<int> &rows, std::vector<quint32> &ranks)
{
    // Date-times compare by their stored integer, other kinds by their number.
    const bool dateTime = ValueKind(field) == TFieldKind::DateTime;
    std::vector<std::pair<double, quint32>> values;
    values.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        ranks[i] = 0;
        if (field->NullAt(rows[i]))
            continue;
        // Stored date-times stay far below 2^53, so a double holds them exactly.
        values.emplace_back(dateTime ? double(field->IntAt(rows[i])) : field->NumberAt(rows[i]), quint32(i));
    }
    std::sort(values.begin(), values.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    quint32 rank = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // Equal values share a rank, so the final rank is the number of distinct values, returned
        // as the top.
        if (i == 0 || values[i - 1].first < values[i].first)
            ++rank;
        ranks[values[i].second] = rank;
    }
    return rank;
}
