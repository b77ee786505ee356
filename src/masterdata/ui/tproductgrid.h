#pragma once

#include "masterdata/ui/tgoodsgrid.h"

class TProductSet;

// The products grid (layout key 3): a product is always added under a class.
class TProductGrid : public TGoodsGrid
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 3;

    explicit TProductGrid(QWidget *parent = nullptr);

    TProductSet *ProductSet() const;

protected:
    // "请选择分类后再添加." while no class is chosen.
    void AddRow(const QString &classId) override;
    void EditRow() override;
};
