#pragma once

#include "masterdata/ui/tgoodsinfofrm.h"

class TMaterialGrid;

// "原料": the materials browsing window, opened from the main menu as often as wanted.
class TMaterialsInfoFrm : public TGoodsInfoFrm
{
    Q_OBJECT

public:
    explicit TMaterialsInfoFrm(QWidget *owner = nullptr);

    // A new window, shown, on the material with that Id when one is given.
    static TMaterialsInfoFrm *Open(QWidget *owner = nullptr, int materialId = 0);

    TMaterialGrid *Grid() const;

protected:
    // The materials shown, through the templates of group 5.
    void PrintClick() override;
    std::unique_ptr<TDataImporterFrm> MakeImporter() override;
};
