#pragma once

#include "core/ui/tformbase.h"

#include <QDialog>
#include <functional>

class QHBoxLayout;
class QPushButton;

// What the system's dialogs share: their own controls on top, and a row of buttons at the
// bottom right below a separator line. Esc ends the dialog with Rejected.
class TBaseDlgFrm : public QDialog, public TFormBase
{
    Q_OBJECT

protected:
    TBaseDlgFrm(QWidget *owner, TPlacement placement);

    // The area above the separator line, for the dialog's own controls.
    QWidget *Body() const { return m_body; }
    // The button row, for dialogs that add buttons of their own.
    QHBoxLayout *ButtonRow() const { return m_buttons; }
    // Appends a button to the row; its command runs through the command runner.
    QPushButton *AddButton(const QString &text, std::function<void()> command);

private:
    QWidget *m_body;
    QHBoxLayout *m_buttons;
};
