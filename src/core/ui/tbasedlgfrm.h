#pragma once

#include "core/ui/tformbase.h"

#include <QDialog>
#include <functional>

class QHBoxLayout;
class QPushButton;

// What the system's dialogs share: their own controls on top, and a row of buttons at the
// bottom right below a separator line. Esc ends the dialog with Rejected; Ctrl+Enter clicks the
// dialog's OK button, so it runs the same checks as a click; Enter on a check box moves on like
// it does in the input controls.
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
    // The button Ctrl+Enter clicks; none leaves Ctrl+Enter to the controls.
    void SetOkButton(QPushButton *button) { m_okButton = button; }

    bool KeyPreview(QKeyEvent *event) override;

private:
    QWidget *m_body;
    QHBoxLayout *m_buttons;
    QPushButton *m_okButton = nullptr;
};
