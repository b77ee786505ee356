#include "core/ui/tzredit.h"

#include "core/tdisplayformat.h"
#include "core/tkeyrule.h"
#include "core/ttextconvert.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

namespace {

bool SecondHalf(const QString &text, qsizetype i)
{
    return i > 0 && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate();
}

} // namespace

// Cuts what goes beyond the limit from the text just inserted (it ends at the cursor), so the
// characters already there stay, like QLineEdit's own maxLength, which counts UTF-16 units.
class TzrEdit::TCharLimit : public QValidator
{
public:
    TCharLimit(int chars, QObject *parent) : QValidator(parent), m_chars(chars) {}

    State validate(QString &input, int &pos) const override
    {
        qsizetype excess = TTextConvert::CharCount(input) - m_chars;
        if (excess <= 0)
            return Acceptable;
        qsizetype end = pos > 0 && pos <= input.size() ? pos : input.size();
        while (excess > 0 && end > 0) {
            qsizetype start = end - 1;
            if (SecondHalf(input, start))
                --start;
            input.remove(start, end - start);
            end = start;
            --excess;
        }
        while (excess-- > 0)
            input.chop(SecondHalf(input, input.size() - 1) ? 2 : 1);
        pos = int(end);
        return Acceptable;
    }

private:
    int m_chars;
};

TzrEdit::TzrEdit(QWidget *parent)
    : QLineEdit(parent), m_colorOnEnter(Qt::cyan), m_colorOnReadOnly(Qt::yellow)
{
}

void TzrEdit::SetCharLimit(int chars)
{
    m_charLimit = chars;
    const QValidator *previous = validator();
    setValidator(chars > 0 ? new TCharLimit(chars, this) : nullptr);
    if (dynamic_cast<const TCharLimit *>(previous))
        delete previous;
    // The text already there obeys the new limit too.
    setText(text());
}

void TzrEdit::SetPasswordMode(bool on)
{
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    // The styles' own mask is a dot; the system's boxes show asterisks.
    setStyleSheet(on ? QStringLiteral("lineedit-password-character: 42;") : QString());
}

double TzrEdit::AsDouble() const
{
    return TTextConvert::ToDouble(text());
}

void TzrEdit::SetAsDouble(double value)
{
    setText(value == 0 ? QString() : TDisplayFormat::NumberText(value));
}

int TzrEdit::AsInteger() const
{
    return TTextConvert::ToInteger(text());
}

void TzrEdit::SetAsInteger(int value)
{
    setText(value == 0 ? QString() : QString::number(value));
}

QVariant TzrEdit::AsDate() const
{
    return TTextConvert::ToDate(text());
}

void TzrEdit::SetAsDate(const QVariant &value)
{
    setText(TTextConvert::DateText(value));
}

QVariant TzrEdit::AsDateTime() const
{
    return TTextConvert::ToDateTime(text());
}

void TzrEdit::SetAsDateTime(const QVariant &value)
{
    setText(TTextConvert::DateTimeText(value));
}

QVariant TzrEdit::AsVariant() const
{
    return TTextConvert::ToVariant(m_editType, text());
}

void TzrEdit::SetAsVariant(const QVariant &value)
{
    setText(TTextConvert::VariantText(m_editType, value));
}

void TzrEdit::focusInEvent(QFocusEvent *event)
{
    if (!m_highlighted) {
        m_unfocusedPalette = palette();
        m_highlighted = true;
    }
    QPalette highlighted = m_unfocusedPalette;
    highlighted.setColor(QPalette::Base, isReadOnly() ? m_colorOnReadOnly : m_colorOnEnter);
    setPalette(highlighted);
    QLineEdit::focusInEvent(event);
}

void TzrEdit::focusOutEvent(QFocusEvent *event)
{
    if (m_highlighted) {
        setPalette(m_unfocusedPalette);
        m_highlighted = false;
    }
    QLineEdit::focusOutEvent(event);
}

void TzrEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Ctrl+Enter belongs to the window (it confirms a dialog); the keypad's Enter is Enter.
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    if (enter && m_tabOnEnter && plain && !isWindow()) {
        focusNextPrevChild(!event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    // Only printable characters are judged: editing keys and shortcuts (Ctrl+C) carry
    // control characters or no text and keep working.
    QString next = text();
    for (const QChar typed : event->text()) {
        if (!typed.isPrint())
            continue;
        if (!TKeyRule::Accepts(m_editType, next, typed))
            return;
        next += typed;
    }
    QLineEdit::keyPressEvent(event);
}

void TzrEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_editType == etFree) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // An input method would otherwise slip refused characters (full-width digits, letters)
    // past the key rule; a number field keeps only what could have been typed.
    QString accepted;
    for (const QChar typed : event->commitString()) {
        if (TKeyRule::Accepts(m_editType, text() + accepted, typed))
            accepted += typed;
    }
    QInputMethodEvent filtered;
    filtered.setCommitString(accepted);
    QLineEdit::inputMethodEvent(&filtered);
}
