#pragma once

#include <QComboBox>

// The drop-down list every screen uses: highlighted while it has the focus, Enter moves on like
// Tab, no automatic completion of typed text, and Delete empties a pick-only list.
class TzrComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TzrComboBox(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetBackground(const QColor &color);
    // QComboBox gives every line edit it creates a completer; this list never completes.
    void DropCompleter();
};
