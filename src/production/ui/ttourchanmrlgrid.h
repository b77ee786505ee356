#pragma once

#include "grids/ui/tzrdbgrid.h"

class TTourchanMRLSet;

// The materials of one production order, required against issued (layout key 15), read-only, whole rows selected; the grid owns its set.
class TTourchanMRLGrid : public TzrDBGrid
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 15;

    explicit TTourchanMRLGrid(QWidget *parent = nullptr);

    TTourchanMRLSet *MRLSet() const { return m_set; }

private:
    TTourchanMRLSet *m_set;
};
