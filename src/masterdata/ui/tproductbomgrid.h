#pragma once

#include "grids/ui/tzrbillgrid.h"

class TProductBomSet;

// The lines of one bill of materials (layout key 4): what comes from the material is read-only,
// the quantity, note and descriptions are edited in place, the footer sums the amounts. Bills of
// materials are exported under their own right, 14, not the general export right.
class TProductBomGrid : public TzrBillGrid
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 4;

    explicit TProductBomGrid(QWidget *parent = nullptr);

    TProductBomSet *BomSet() const { return m_bomSet; }

    // Every column read-only, for a grid that only shows the lines.
    void SetAllColumnsReadOnly();

protected:
    int ExportRight() const override;

private:
    TProductBomSet *m_bomSet;
};
