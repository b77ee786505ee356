#pragma once

#include "grids/ui/tzrdbgrid.h"

class TTourchanInsSet;

// The product receipt lines of one production order (layout key 16), read-only, whole rows selected; the grid owns its set.
class TTourchanInsGrid : public TzrDBGrid
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 16;

    explicit TTourchanInsGrid(QWidget *parent = nullptr);

    TTourchanInsSet *InsSet() const { return m_set; }

private:
    TTourchanInsSet *m_set;
};
