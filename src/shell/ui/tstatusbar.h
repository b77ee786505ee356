#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// A status bar of text panels side by side. The first panel takes whatever width the others
// leave, so the panels always fill the bar exactly.
class TStatusBar : public QWidget
{
    Q_OBJECT

public:
    // One panel per width; the first width is the starting width of the first panel.
    TStatusBar(const QList<int> &widths, QWidget *parent = nullptr);

    int PanelCount() const { return int(m_panels.size()); }
    int PanelWidth(int index) const { return m_panels.at(index).Width; }
    QString PanelText(int index) const { return m_panels.at(index).Text; }
    void SetPanelText(int index, const QString &text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct TPanel
    {
        int Width;
        QString Text;
    };
    QList<TPanel> m_panels;
};
