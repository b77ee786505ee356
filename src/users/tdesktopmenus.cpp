/*
 * Parses and builds the "caption=value" lines of an operator's desktop shortcuts, and reads or
 * writes them in the operator row's Menus column. Position turns a value into a place, and Append
 * formats a point back into one. Entries keep their file order and any duplicates.
 */
#include "users/tdesktopmenus.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trecordset.h"

#include <QRegularExpression>
#include <algorithm>

// This value is Append's default and the one Position reports as no place.
const QString TDesktopMenus::NoPosition = QStringLiteral("0,0");

std::optional<QPoint> TDesktopMenus::TEntry::Position() const
{
    // The value splits at its first comma. "10,20" gives (10,20), "10,x" gives none, and
    // "10,20,30" gives none because "20,30" is not an integer.
    const int comma = Value.indexOf(u',');
    if (Value == NoPosition || comma < 0)
        return std::nullopt;
    bool leftOk = false;
    bool topOk = false;
    const int left = Value.left(comma).trimmed().toInt(&leftOk);
    // Trimming lets " 10 , 20 " still parse.
    const int top = Value.mid(comma + 1).trimmed().toInt(&topOk);
    if (!leftOk || !topOk)
        return std::nullopt;
    return QPoint(left, top);
}

TDesktopMenus TDesktopMenus::FromText(const QString &text)
{
    TDesktopMenus menus;
    // The pattern is compiled once; a lone "\r" stays inside its line.
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    for (const QString &line : text.split(lineEnd, Qt::SkipEmptyParts)) {
        // Only the first '=' splits the line, so "a=b=c" gives caption "a" and value "b=c".
        const int equals = line.indexOf(u'=');
        if (equals < 0)
            menus.m_entries.append({line, QString()});
        else
            menus.m_entries.append({line.left(equals), line.mid(equals + 1)});
    }
    return menus;
}

QString TDesktopMenus::Text() const
{
    QStringList lines;
    for (const TEntry &entry : m_entries)
        lines << entry.Caption + u'=' + entry.Value;
    return lines.join(QStringLiteral("\r\n"));
}

TDesktopMenus TDesktopMenus::Read(const QString &loginId)
{
    SharedRecordSet->Open(QStringLiteral("select Menus from operator where LoginId=:LoginId"),
                          {{QStringLiteral("LoginId"), loginId}});
    // An unknown login name gives empty text, which gives no entries.
    const QString text = SharedRecordSet->IsEmpty() ? QString() : SharedRecordSet->Field(0)->AsString();
    SharedRecordSet->Close();
    return FromText(text);
}

bool TDesktopMenus::Write(const QString &loginId) const
{
    // ExecSQL returns the rows changed, which is 0 for an unknown name.
    return Database->ExecSQL(QStringLiteral("update operator set Menus=:Menus where LoginId=:LoginId"),
                             {{QStringLiteral("Menus"), Text()}, {QStringLiteral("LoginId"), loginId}})
        == 1;
}

bool TDesktopMenus::Contains(const QString &caption) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [&caption](const TEntry &e) { return e.Caption == caption; });
}

void TDesktopMenus::Append(const QString &caption, const QPoint &position)
{
    // QPoint(0,0) gives "0,0", which later reads back as no place.
    Append(caption, QStringLiteral("%1,%2").arg(position.x()).arg(position.y()));
}

void TDesktopMenus::Append(const QString &caption, const QString &value)
{
    // No check for an existing caption, so call Contains first; Remove drops every entry with that
    // caption.
    m_entries.append({caption, value});
}

void TDesktopMenus::Remove(const QString &caption)
{
    m_entries.removeIf([&caption](const TEntry &e) { return e.Caption == caption; });
}
