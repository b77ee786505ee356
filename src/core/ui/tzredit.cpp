#include "core/ui/tzredit.h"

#include "core/tdisplayformat.h"
#include "core/tkeyrule.h"
#include "core/ttextconvert.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

TzrEdit::TzrEdit(QWidget *parent)
    : QLineEdit(parent), m_colorOnEnter(Qt::cyan), m_colorOnReadOnly(Qt::yellow)
{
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
    if (enter && m_tabOnEnter && !isWindow()) {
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
