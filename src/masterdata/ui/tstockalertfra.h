#pragma once

#include <QFrame>

class QLabel;
class QTabBar;
class TStockAlertSet;
class TzrDBGrid;

// "库存预警": the desktop's panel of the materials whose stock has left their limits, below the
// lower limit on the first tab and above the upper limit on the second, each tab counting its
// materials. A double-click opens the materials window on the material. The panel hides itself
// when the operator may not see it (TStockAlertSet::Wanted).
class TStockAlertFra : public QFrame
{
    Q_OBJECT

public:
    explicit TStockAlertFra(QWidget *parent = nullptr);

    // Reads the materials again when the panel is wanted, and shows or hides it.
    void Refresh();

    // Null until the panel was first wanted.
    TStockAlertSet *AlertSet() const { return m_set; }
    QTabBar *Tabs() const { return m_tabs; }
    TzrDBGrid *Grid() const { return m_grid; }

    // Opens the materials window on the current material.
    void OpenMaterial();

private:
    void ShowSide(int tab);

    TStockAlertSet *m_set = nullptr;
    QLabel *m_title;
    QTabBar *m_tabs;
    TzrDBGrid *m_grid;
};
