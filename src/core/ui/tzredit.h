#pragma once

#include "core/tedittype.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>

// The edit every screen uses (a password box too, in password mode): the field being edited is
// highlighted, Enter moves on like Tab (Ctrl+Enter is left to the window), number fields refuse
// other characters, a box bound to a column holds no more than the column, and the text is read and written as a typed value.
// The text's alignment is the line edit's own `alignment`.
class TzrEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TzrEdit(QWidget *parent = nullptr);

    // Background while the edit has the focus, aqua by default.
    QColor ColorOnEnter() const { return m_colorOnEnter; }
    void SetColorOnEnter(const QColor &color) { m_colorOnEnter = color; }
    // Background while a read-only edit has the focus, yellow by default.
    QColor ColorOnReadOnly() const { return m_colorOnReadOnly; }
    void SetColorOnReadOnly(const QColor &color) { m_colorOnReadOnly = color; }
    // Enter (Shift+Enter) moves the focus to the next (previous) control; on by default.
    bool TabOnEnter() const { return m_tabOnEnter; }
    void SetTabOnEnter(bool on) { m_tabOnEnter = on; }
    TEditType EditType() const { return m_editType; }
    void SetEditType(TEditType type) { m_editType = type; }
    // At most this many characters, counted as the databases count a text's length (a character
    // outside the basic plane is one, not two); 0 for no limit. Typed or pasted text beyond it is
    // cut where it was inserted, as a column of that size would refuse it. The limit is the
    // edit's validator.
    int CharLimit() const { return m_charLimit; }
    void SetCharLimit(int chars);
    // A password box: every character shows as "*".
    void SetPasswordMode(bool on);

    // Empty text reads as 0 and 0 writes as empty text.
    double AsDouble() const;
    void SetAsDouble(double value);
    int AsInteger() const;
    void SetAsInteger(int value);
    // Empty text reads as the empty value and the empty value writes as empty text.
    QVariant AsDate() const;
    void SetAsDate(const QVariant &value);
    QVariant AsDateTime() const;
    void SetAsDateTime(const QVariant &value);
    // The text as a value of the edit's type, or the empty value.
    QVariant AsVariant() const;
    void SetAsVariant(const QVariant &value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    class TCharLimit;

    QColor m_colorOnEnter;
    QColor m_colorOnReadOnly;
    bool m_tabOnEnter = true;
    TEditType m_editType = etFree;
    // The palette from before the focus came, put back when it leaves.
    QPalette m_unfocusedPalette;
    bool m_highlighted = false;
    int m_charLimit = 0;
};
