#pragma once

#include "production/ui/ttoureportxfrm.h"

class TTourchanMRLGrid;

// "领料进度": the materials one order calls for against what was issued to it.
class TTouMRLreportFrm : public TTouReportXFrm
{
    Q_OBJECT

public:
    explicit TTouMRLreportFrm(QWidget *owner = nullptr);

    // A new window for the order, loaded and shown.
    static TTouMRLreportFrm *Open(int touchanId, QWidget *owner);

    TTourchanMRLGrid *Grid() const { return m_grid; }

protected:
    void LoadSet(int touchanId) override;

private:
    TTouMRLreportFrm(TTourchanMRLGrid *grid, QWidget *owner);

    TTourchanMRLGrid *m_grid;
};
