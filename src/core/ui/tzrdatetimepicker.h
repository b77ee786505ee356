#pragma once

#include <QDateTimeEdit>
#include <QVariant>

class QCheckBox;

// The date picker every screen uses. It may show a check box: an unticked picker holds no
// value and reads as the empty value. It starts unticked at the current date and time, shows
// dates in the short date format and drops down a calendar.
class TzrDateTimePicker : public QDateTimeEdit
{
    Q_OBJECT

public:
    explicit TzrDateTimePicker(QWidget *parent = nullptr);

    bool ShowCheckbox() const { return m_showCheckbox; }
    void SetShowCheckbox(bool show);
    bool Checked() const;
    void SetChecked(bool checked);

    // The empty value while the shown check box is unticked, otherwise the date (QDate), the
    // time (QTime) or both (QDateTime) the picker shows.
    QVariant AsDate() const;
    QVariant AsTime() const;
    QVariant AsDateTime() const;
    // A value is shown and ticks the check box. The empty value unticks a shown check box;
    // the date writers then show the current date and time, as does the time writer without
    // a check box.
    void SetAsDate(const QVariant &value);
    void SetAsTime(const QVariant &value);
    void SetAsDateTime(const QVariant &value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool HasValue() const;
    void SetBackground(const QColor &color);
    // Showing the current date and time ticks the box like any change; this unticks it again.
    void ShowNowUnticked();
    // An unticked picker shows its date greyed, as a value that does not count.
    void UpdateLook();
    int CheckboxWidth() const;

    QCheckBox *m_checkbox;
    bool m_showCheckbox = false;
};
