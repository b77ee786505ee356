/*
 * Extends QDateTimeEdit with an optional check box that marks whether the field holds a value,
 * plus a focus highlight and Enter acting as Tab. The box sits inside the edit over the line
 * edit's left text margin. Toggling it greys or restores the text through UpdateLook, and any date
 * change ticks it. The As getters return a null QVariant while the box is shown and unticked, and
 * the SetAs setters mostly turn an empty value into the current time, unticked.
 */
#include "core/ui/tzrdatetimepicker.h"

#include "core/tdisplayformat.h"
#include "core/ttextconvert.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

TzrDateTimePicker::TzrDateTimePicker(QWidget *parent)
    : QDateTimeEdit(parent), m_checkbox(new QCheckBox(this))
{
    setDisplayFormat(TDisplayFormat::DateFormat());
    setCalendarPopup(true);
    SetBackground(Qt::white);
    m_checkbox->setFocusPolicy(Qt::NoFocus);
    m_checkbox->hide();
    // Keeps the text colour in step with the tick.
    connect(m_checkbox, &QCheckBox::toggled, this, &TzrDateTimePicker::UpdateLook);
    // Picking or typing a date means the operator wants one.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { SetChecked(true); });
    ShowNowUnticked();
}

void TzrDateTimePicker::SetShowCheckbox(bool show)
{
    m_showCheckbox = show;
    m_checkbox->setVisible(show);
    // The left text margin keeps the text clear of the box; updateGeometry makes layouts ask for
    // the widened size hint again.
    lineEdit()->setTextMargins(show ? CheckboxWidth() : 0, 0, 0, 0);
    updateGeometry();
    UpdateLook();
}

bool TzrDateTimePicker::Checked() const
{
    return m_checkbox->isChecked();
}

void TzrDateTimePicker::SetChecked(bool checked)
{
    m_checkbox->setChecked(checked);
}

QVariant TzrDateTimePicker::AsDate() const
{
    // HasValue is false only while the box is shown and unticked.
    return HasValue() ? QVariant(date()) : QVariant();
}

QVariant TzrDateTimePicker::AsTime() const
{
    return HasValue() ? QVariant(time()) : QVariant();
}

QVariant TzrDateTimePicker::AsDateTime() const
{
    return HasValue() ? QVariant(dateTime()) : QVariant();
}

void TzrDateTimePicker::SetAsDate(const QVariant &value)
{
    if (TTextConvert::IsEmpty(value)) {
        ShowNowUnticked();
        return;
    }
    // A date equal to the current one emits no change, so the explicit tick covers that case.
    setDate(TTextConvert::DateOf(value));
    SetChecked(true);
}

void TzrDateTimePicker::SetAsTime(const QVariant &value)
{
    if (TTextConvert::IsEmpty(value)) {
        // With the box shown, an empty time only unticks and keeps the date and time shown; with
        // it hidden, the field resets to now.
        if (m_showCheckbox)
            SetChecked(false);
        else
            ShowNowUnticked();
        return;
    }
    // A QDateTime value contributes its time part; other types go through toTime.
    setTime(value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime());
    SetChecked(true);
}

void TzrDateTimePicker::SetAsDateTime(const QVariant &value)
{
    if (TTextConvert::IsEmpty(value)) {
        ShowNowUnticked();
        return;
    }
    setDateTime(TTextConvert::DateTimeOf(value));
    SetChecked(true);
}

QSize TzrDateTimePicker::sizeHint() const
{
    // Both hints grow by the margin reserved for the box, so its text is not squeezed.
    return QDateTimeEdit::sizeHint() + QSize(m_showCheckbox ? CheckboxWidth() : 0, 0);
}

QSize TzrDateTimePicker::minimumSizeHint() const
{
    return QDateTimeEdit::minimumSizeHint() + QSize(m_showCheckbox ? CheckboxWidth() : 0, 0);
}

void TzrDateTimePicker::focusInEvent(QFocusEvent *event)
{
    SetBackground(Qt::cyan);
    QDateTimeEdit::focusInEvent(event);
}

void TzrDateTimePicker::focusOutEvent(QFocusEvent *event)
{
    SetBackground(Qt::white);
    QDateTimeEdit::focusOutEvent(event);
}

void TzrDateTimePicker::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Ctrl+Enter belongs to the window (it confirms a dialog); the keypad's Enter is Enter.
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    if (enter && plain && !isWindow()) {
        // Commits half-typed text before the focus leaves, so the value matches what was typed.
        interpretText();
        // Past the date edit's own stepping through its sections: Enter leaves the picker.
        QAbstractSpinBox::focusNextPrevChild(!event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    // The check box takes no focus of its own; Space ticks it from the keyboard.
    if (event->key() == Qt::Key_Space && m_showCheckbox) {
        SetChecked(!Checked());
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

void TzrDateTimePicker::resizeEvent(QResizeEvent *event)
{
    QDateTimeEdit::resizeEvent(event);
    const QSize box = m_checkbox->sizeHint();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // Placed 2 pixels inside the frame and centred vertically: a 16-pixel box in a 24-pixel edit
    // sits at y 4.
    m_checkbox->setGeometry(frame + 2, (height() - box.height()) / 2, box.width(), box.height());
}

bool TzrDateTimePicker::HasValue() const
{
    // Without a visible box, the field always holds a value.
    return !m_showCheckbox || Checked();
}

void TzrDateTimePicker::SetBackground(const QColor &color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, color);
    setPalette(colours);
}

void TzrDateTimePicker::ShowNowUnticked()
{
    setDateTime(QDateTime::currentDateTime());
    SetChecked(false);
}

void TzrDateTimePicker::UpdateLook()
{
    QPalette colours = lineEdit()->palette();
    // An empty field borrows the palette's Disabled text colour, which greys the date while it
    // stays editable.
    colours.setColor(QPalette::Text, palette().color(HasValue() ? QPalette::Active : QPalette::Disabled,
                                                     QPalette::Text));
    lineEdit()->setPalette(colours);
}

int TzrDateTimePicker::CheckboxWidth() const
{
    // The 4 pixels leave a gap after the box: a 16-pixel box reserves 20.
    return m_checkbox->sizeHint().width() + 4;
}
