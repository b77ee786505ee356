#include "core/tconnectionstring.h"

#include <QStringList>

TConnectionString::TConnectionString(QString text) : m_text(std::move(text)) {}

QString TConnectionString::Value(const QString &key, const QString &fallback) const
{
    const QStringList pairs = m_text.split(u';', Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq < 0)
            continue;
        if (pair.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return pair.mid(eq + 1).trimmed();
    }
    return fallback;
}

bool TConnectionString::Has(const QString &key) const
{
    const QString marker = QStringLiteral("\x01");
    return Value(key, marker) != marker;
}

QString TConnectionString::Part(const QString &text, const QString &key)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0 || key.isEmpty())
        return QString();
    const QString rest = text.mid(at + key.size() + 1);
    const qsizetype end = rest.indexOf(u';');
    return end < 0 ? QString() : rest.left(end);
}
