#pragma once

#include "core/tqueryset.h"

#include <array>

// The materials whose stock has left the limits the company set for them: below the lower limit
// (`F3`, "库存下限" unless renamed) or above the upper one (`F4`, "库存上限"). A limit of 0 or
// none is no limit; a material without stock counts as holding 0. The desktop shows them beside
// the shortcuts, one side at a time, with the renamable captions of the materials.
class TStockAlertSet : public TQuerySet
{
    Q_OBJECT

public:
    enum TSide { BelowLower = 1, AboveUpper = 2 };

    explicit TStockAlertSet(QObject *parent = nullptr);

    // Every material outside a limit, by code, with the side it left: one statement. A material
    // whose limits cross (lower above upper) and that is outside both counts as below.
    void OpenAlerts();
    // Shows only the materials of one side.
    void ShowSide(TSide side);
    // How many materials of the side the last opening found, whichever side the set shows.
    int SideCount(TSide side) const;

    // The panel is for operators holding a material right (classes, adding or editing
    // materials), unless cfg.ini switches it off: section `desktop`, key `StockAlerts`, 0.
    static bool Wanted();

    TField *IdFld() const { return m_id; }
    TField *CodeFld() const { return m_code; }
    TField *NameFld() const { return m_name; }
    TField *S1Fld() const { return m_s1; }
    TField *StockFld() const { return m_stock; }
    TField *F3Fld() const { return m_f3; }
    TField *F4Fld() const { return m_f4; }
    TField *S5Fld() const { return m_s5; }
    TField *SideFld() const { return m_side; }

private:
    TField *m_id;
    TField *m_code;
    TField *m_name;
    TField *m_s1;
    TField *m_stock;
    TField *m_f3;
    TField *m_f4;
    TField *m_s5;
    TField *m_side;
    std::array<int, 2> m_counts = {};
};
