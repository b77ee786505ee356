#pragma once

#include "masterdata/ui/tgoodsgrid.h"

class TMaterialSet;

// The materials grid (layout key 2): materials are added under the grid's class, or none.
class TMaterialGrid : public TGoodsGrid
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 2;

    explicit TMaterialGrid(QWidget *parent = nullptr);

    TMaterialSet *MaterialSet() const;

protected:
    void AddRow(const QString &classId) override;
    void EditRow() override;
};
