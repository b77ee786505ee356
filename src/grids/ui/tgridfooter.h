#pragma once

#include <QWidget>
#include <functional>

class QHeaderView;

// The footer row under a grid's rows: one cell under each shown column, lined up with the
// column titles as they scroll, in the window colour.
class TGridFooter : public QWidget
{
    Q_OBJECT

public:
    using TTextOf = std::function<QString(int column)>;

    TGridFooter(QHeaderView *header, TTextOf textOf, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHeaderView *m_header;
    TTextOf m_textOf;
};
