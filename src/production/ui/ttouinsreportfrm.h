#pragma once

#include "production/ui/ttoureportxfrm.h"

class TTourchanInsGrid;

// "产品入库明细表": the product receipt lines written against one order.
class TTouInsreportFrm : public TTouReportXFrm
{
    Q_OBJECT

public:
    explicit TTouInsreportFrm(QWidget *owner = nullptr);

    // A new window for the order, loaded and shown.
    static TTouInsreportFrm *Open(int touchanId, QWidget *owner);

    TTourchanInsGrid *Grid() const { return m_grid; }

protected:
    void LoadSet(int touchanId) override;

private:
    TTouInsreportFrm(TTourchanInsGrid *grid, QWidget *owner);

    TTourchanInsGrid *m_grid;
};
