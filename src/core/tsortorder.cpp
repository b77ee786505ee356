#include "core/tsortorder.h"

#include "core/edatabaseerror.h"
#include "core/tdataset.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace {

TFieldKind ValueKind(const TField *field)
{
    return field->IsLookup() ? field->LookupResultField()->Kind() : field->Kind();
}

} // namespace

TSortOrder::TSortOrder(const QString &text, const TDataSet &dataSet)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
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
    if (m_keys.empty() || rows.size() < 2)
        return;
    const size_t count = rows.size();

    // One column of comparable values per key, indexed by the row's position in `rows`.
    struct TColumn
    {
        bool descending = false;
        bool text = false;
        std::vector<bool> nulls;
        std::vector<double> numbers;
        std::vector<QString> texts;
        std::vector<QCollatorSortKey> keys;
    };
    static const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    std::vector<TColumn> columns(m_keys.size());
    for (size_t k = 0; k < m_keys.size(); ++k) {
        const TField *field = m_keys[k].field;
        TColumn &column = columns[k];
        column.descending = m_keys[k].descending;
        const TFieldKind kind = ValueKind(field);
        column.text = kind == TFieldKind::String || kind == TFieldKind::FixedString || kind == TFieldKind::Memo
                      || kind == TFieldKind::Blob;
        column.nulls.resize(count);
        if (column.text) {
            column.texts.reserve(count);
            column.keys.reserve(count);
        } else {
            column.numbers.resize(count);
        }
        for (size_t i = 0; i < count; ++i) {
            const int row = rows[i];
            column.nulls[i] = field->NullAt(row);
            if (column.text) {
                column.texts.push_back(field->TextAt(row));
                column.keys.push_back(collator.sortKey(column.texts.back()));
            } else if (kind == TFieldKind::DateTime) {
                // Stored date-times stay far below 2^53, so a double holds them exactly.
                column.numbers[i] = double(field->IntAt(row));
            } else {
                column.numbers[i] = field->NumberAt(row);
            }
        }
    }

    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const TColumn &column : columns) {
            int result = 0;
            const bool nullA = column.nulls[size_t(a)];
            const bool nullB = column.nulls[size_t(b)];
            if (nullA || nullB) {
                result = nullA == nullB ? 0 : (nullA ? -1 : 1);
            } else if (column.text) {
                result = column.keys[size_t(a)].compare(column.keys[size_t(b)]);
                // Distinct texts with equal collation keys still get a fixed order.
                if (result == 0)
                    result = column.texts[size_t(a)].compare(column.texts[size_t(b)]);
            } else {
                const double x = column.numbers[size_t(a)];
                const double y = column.numbers[size_t(b)];
                result = x < y ? -1 : (y < x ? 1 : 0);
            }
            if (result != 0)
                return column.descending ? result > 0 : result < 0;
        }
        return false;
    });
    std::vector<int> sorted(count);
    for (size_t i = 0; i < count; ++i)
        sorted[i] = rows[size_t(order[i])];
    rows.swap(sorted);
}
