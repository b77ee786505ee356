/*
 * Parses "key=value;..." text into pairs that remember where they lie in the text. SetValue can
 * then replace one pair in place, keep the rest of the text as written, and parse again. Lookups
 * ignore case and take the first pair with the key. Part is a separate static reading of one value
 * from any text.
 */
#include "core/tconnectionstring.h"

namespace {

bool IsQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// Reads the quoted value that starts at `at`; answers the position after its closing quote, or
// -1 when it is never closed.
qsizetype ReadQuoted(const QString &text, qsizetype at, QString &value)
{
    // A doubled quote inside stands for one, so "a""b" reads as a"b.
    const QChar quote = text[at];
    value.clear();
    for (qsizetype p = at + 1; p < text.size(); ++p) {
        if (text[p] != quote) {
            value += text[p];
        } else if (p + 1 < text.size() && text[p + 1] == quote) {
            value += quote;
            ++p;
        } else {
            return p + 1;
        }
    }
    return -1;
}

} // namespace

TConnectionString::TConnectionString(QString text) : m_text(std::move(text))
{
    Parse();
}

void TConnectionString::Parse()
{
    m_pairs.clear();
    qsizetype at = 0;
    while (at < m_text.size()) {
        const qsizetype start = at;
        // Both searches start at this part; an "=" found past the next ";" belongs to a later
        // part.
        qsizetype eq = m_text.indexOf(u'=', at);
        qsizetype semicolon = m_text.indexOf(u';', at);
        if (semicolon < 0)
            semicolon = m_text.size();
        if (eq < 0 || eq > semicolon) {
            // A part without "=" names nothing.
            at = semicolon + 1;
            continue;
        }
        TPair pair;
        pair.key = m_text.mid(start, eq - start).trimmed();
        pair.start = start;
        qsizetype valueAt = eq + 1;
        // Leading blanks are skipped only to see whether the value opens with a quote.
        while (valueAt < m_text.size() && m_text[valueAt].isSpace() && m_text[valueAt] != u';')
            ++valueAt;
        QString quoted;
        // An unclosed quote falls back to the plain reading, so the quote becomes part of the
        // value up to the next ";".
        const qsizetype closed = valueAt < m_text.size() && IsQuote(m_text[valueAt]) ? ReadQuoted(m_text, valueAt, quoted) : -1;
        // A ";" inside the quotes does not end the pair, so the end is searched for again after
        // the closing quote.
        if (closed >= 0) {
            pair.value = quoted;
            // Whatever follows the closing quote up to the ";" is not part of the value.
            semicolon = m_text.indexOf(u';', closed);
            if (semicolon < 0)
                semicolon = m_text.size();
        } else {
            pair.value = m_text.mid(eq + 1, semicolon - eq - 1).trimmed();
        }
        // The end stops before the ";", so a replacement keeps the separator.
        pair.end = semicolon;
        // A part such as "=x" has an empty key; it is passed over but still consumed.
        if (!pair.key.isEmpty())
            m_pairs.append(pair);
        at = semicolon + 1;
    }
}

const TConnectionString::TPair *TConnectionString::Find(const QString &key) const
{
    for (const TPair &pair : m_pairs) {
        if (pair.key.compare(key, Qt::CaseInsensitive) == 0)
            return &pair;
    }
    return nullptr;
}

QString TConnectionString::Value(const QString &key, const QString &fallback) const
{
    const TPair *pair = Find(key);
    return pair ? pair->value : fallback;
}

bool TConnectionString::Has(const QString &key) const
{
    return Find(key) != nullptr;
}

void TConnectionString::SetValue(const QString &key, const QString &value)
{
    const QString written = key + QLatin1Char('=') + Quote(value);
    if (const TPair *pair = Find(key)) {
        // Replaces everything from the part's start, including any blanks before the key, up to
        // its ";". The key is written as the caller gives it.
        m_text.replace(pair->start, pair->end - pair->start, written);
    } else {
        if (!m_text.isEmpty() && !m_text.endsWith(u';'))
            m_text += QLatin1Char(';');
        m_text += written + QLatin1Char(';');
    }
    // Parsed again because every position after the edit has moved.
    Parse();
}

QString TConnectionString::Quote(const QString &value)
{
    // Written bare when it has no ";", no leading or trailing blanks and no opening quote.
    // Otherwise it is quoted with ", or with ' when it holds a ", and that quote is doubled
    // inside. So a;b gives "a;b", and "x" gives '"x"'.
    const bool bare = !value.contains(u';') && value.trimmed().size() == value.size() && (value.isEmpty() || !IsQuote(value[0]));
    if (bare)
        return value;
    const QChar quote = value.contains(u'"') ? u'\'' : u'"';
    QString inner = value;
    inner.replace(quote, QString(2, quote));
    return quote + inner + quote;
}

QString TConnectionString::Part(const QString &text, const QString &key)
{
    // Finds the key as case-sensitive text anywhere, and takes the value as starting one character
    // past it, after the "=".
    const qsizetype at = text.indexOf(key);
    if (at < 0 || key.isEmpty())
        return QString();
    const qsizetype valueAt = at + key.size() + 1;
    QString quoted;
    if (valueAt < text.size() && IsQuote(text[valueAt]) && ReadQuoted(text, valueAt, quoted) >= 0)
        return quoted;
    const QString rest = text.mid(valueAt);
    const qsizetype end = rest.indexOf(u';');
    // A plain value is returned only when a ";" ends it; otherwise the result is empty.
    return end < 0 ? QString() : rest.left(end);
}
