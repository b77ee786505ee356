#pragma once

#include <QWidget>

class QLabel;

// The window shown while the program starts: "splash.jpg" from the program's folder when
// there is one, and a status line that shows progress while the start-up keeps the thread busy.
class TSplashFrm : public QWidget
{
    Q_OBJECT

public:
    explicit TSplashFrm(QWidget *parent = nullptr);

    // Replaces the status line by `text`, or appends "." to it when `text` is empty; the line
    // is painted again before this returns, as no event loop runs during start-up.
    void ShowHint(const QString &text = QString());
    QString Hint() const;

private:
    QLabel *m_status;
};
