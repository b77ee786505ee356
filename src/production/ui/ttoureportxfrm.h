#pragma once

#include "core/ui/twinfrm.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class TTitle1Fra;
class TTouchanSet;
class TzrDBGrid;

// Base of the per-order progress windows: a title band, the order's product and start in a
// header with "菜单▼" (the grid's menu), and the grid of the descendant below. Maximised.
class TTouReportXFrm : public TWinFrm
{
    Q_OBJECT

public:
    TTitle1Fra *TitleBand() const { return m_titleBand; }
    // Product code, name, S1 to S5, start date and quantity, in that order.
    const QList<QLineEdit *> &HeaderEdits() const { return m_edits; }
    // The caption of each header field, in the same order.
    const QList<QLabel *> &HeaderLabels() const { return m_labels; }
    QPushButton *MenuButton() const { return m_menuButton; }

    // Reads the descendant's set for the order and shows the order in the header.
    void LoadOrder(int touchanId);

protected:
    // Takes the grid over; `order` is the set's order, read by LoadSet.
    TTouReportXFrm(const QString &title, TzrDBGrid *grid, TTouchanSet *order, QWidget *owner);

    virtual void LoadSet(int touchanId) = 0;

private:
    void ShowOrder();

    TTouchanSet *m_order;
    TTitle1Fra *m_titleBand;
    QList<QLabel *> m_labels;
    QList<QLineEdit *> m_edits;
    QPushButton *m_menuButton;
};
