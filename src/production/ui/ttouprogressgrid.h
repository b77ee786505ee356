#pragma once

#include "grids/ui/tzrdbgrid.h"

class TTouchanProgressSet;

// Every production order with its received and returned quantities (layout key 14), read-only, whole rows selected; the grid owns its set.
class TTouprogressGrid : public TzrDBGrid
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 14;

    explicit TTouprogressGrid(QWidget *parent = nullptr);

    TTouchanProgressSet *TouSet() const { return m_set; }

private:
    TTouchanProgressSet *m_set;
};
