#pragma once

#include "grids/ui/tzrdbgrid.h"
#include "documents/rrequisitiondraft.h"

#include <QList>

class TMRLSet;

// The material requirement list (layout key 6): two-level titles over the quantities, whole rows
// selected, several at a time.
class TMRLGrid : public TzrDBGrid
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 6;

    explicit TMRLGrid(QWidget *parent = nullptr);

    TMRLSet *MRLSet() const { return m_mrlSet; }

    // The selected rows that have a shortage, in the grid's order, with the quantity missing.
    QList<RRequisitionDraft> SelectedShortages() const;

private:
    TMRLSet *m_mrlSet;
};
