#pragma once

#include "grids/ui/tzrgridcx.h"

class QAction;
class TTouchanHistorySet;

// The completed orders (layout key 5): the grid owns its set, opened when the grid is made, and
// offers "返工" above its own menu entries.
class TTouchanHistoryGrid : public TzrGridcx
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 5;

    explicit TTouchanHistoryGrid(QWidget *parent = nullptr);

    TTouchanHistorySet *TouchanSet() const { return m_set; }
    QAction *ResetAction() const { return m_reset; }

    // "返工": the current order back to the empty state, then "重置处理" whatever came of it.
    void ResetClick();

private:
    TTouchanHistorySet *m_set;
    QAction *m_reset;
};
