#pragma once

#include "grids/ui/tzrgridcx.h"

class TTouchanSet;

// The grid of the order picker of the document editors (layout key 13): it owns a TTouchanSet
// opened with the running orders only, since only those take issues and product receipts. The
// picker narrows it through the set's Filter (FilterByClass for its class tree).
class TTouchanPickGrid : public TzrGridcx
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 13;

    explicit TTouchanPickGrid(QWidget *parent = nullptr);

    TTouchanSet *TouchanSet() const { return m_set; }


private:
    TTouchanSet *m_set;
};
