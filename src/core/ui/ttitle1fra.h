#pragma once

#include <QWidget>

class QLabel;

// The title band of the report and history windows: a white strip 49 pixels high across the
// top, a picture on the left and the title over it in large bold text.
class TTitle1Fra : public QWidget
{
    Q_OBJECT

public:
    explicit TTitle1Fra(const QString &title, QWidget *parent = nullptr);

    QString Title() const;
    void SetTitle(const QString &title);

private:
    QLabel *m_title;
};
