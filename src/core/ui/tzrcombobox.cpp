#include "core/ui/tzrcombobox.h"

#include <QKeyEvent>
#include <QLineEdit>

TzrComboBox::TzrComboBox(QWidget *parent) : QComboBox(parent)
{
    SetBackground(Qt::white);
}

void TzrComboBox::focusInEvent(QFocusEvent *event)
{
    DropCompleter();
    SetBackground(Qt::cyan);
    QComboBox::focusInEvent(event);
}

void TzrComboBox::focusOutEvent(QFocusEvent *event)
{
    SetBackground(Qt::white);
    QComboBox::focusOutEvent(event);
}

void TzrComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Ctrl+Enter belongs to the window (it confirms a dialog); the keypad's Enter is Enter.
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    if (enter && plain && !isWindow()) {
        focusNextPrevChild(!event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    if (event->key() == Qt::Key_Delete && !isEditable()) {
        setCurrentIndex(-1);
        return;
    }
    // The list may have been made editable while it had the focus.
    DropCompleter();
    QComboBox::keyPressEvent(event);
}

void TzrComboBox::SetBackground(const QColor &color)
{
    // An editable list paints its field with Base, a pick-only one is drawn as a button.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, color);
    colours.setColor(QPalette::Button, color);
    setPalette(colours);
}

void TzrComboBox::DropCompleter()
{
    if (isEditable() && completer())
        setCompleter(nullptr);
}
