#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

// The shortcuts of an operator's personal desktop as `operator`.`Menus` stores them: one line
// "caption=left,top" per shortcut, the caption as the main menu shows it. "0,0" is a shortcut
// that has no place yet. A value that is not two integers gives the shortcut no place either,
// so one damaged line costs only that shortcut its place, and is kept as it is until the
// desktop is stored again.
class TDesktopMenus
{
public:
    struct TEntry
    {
        QString Caption;
        QString Value;

        // The stored place; none for "0,0" and for a value that is not two integers.
        std::optional<QPoint> Position() const;
    };

    // The value a new shortcut is stored with.
    static const QString NoPosition;

    // Lines of name=value; a line without "=" names a shortcut with an empty value, an empty
    // line names none. Line ends may be "\r\n" or "\n".
    static TDesktopMenus FromText(const QString &text);
    // The lines joined by "\r\n".
    QString Text() const;

    // The stored shortcuts of the operator; none when no operator has that name.
    static TDesktopMenus Read(const QString &loginId);
    // Stores the text as the operator's shortcuts; false when no operator has that name.
    bool Write(const QString &loginId) const;

    const QList<TEntry> &Entries() const { return m_entries; }
    bool Contains(const QString &caption) const;
    // Appends a shortcut at the place "%d,%d" gives, or with `value` as it is.
    void Append(const QString &caption, const QPoint &position);
    void Append(const QString &caption, const QString &value = NoPosition);
    void Remove(const QString &caption);

private:
    QList<TEntry> m_entries;
};
