#pragma once

#include "documents/tmaterialsout.h"
#include "documents/tmaterialsoutdl.h"
#include "documents/ui/trecordbillfrm.h"

class QToolButton;
class TzrEdit;

// "领料出库": the material issue editor. Its own: the production order in the header (the
// product's code, name and S1, chosen with "..." among the running orders), lines picked from the
// materials, the issue slip (report group 3), and the one issue finder of the program.
class TMaterialsoutBillFrm : public TRecordBillFrm<RMaterialOut, TMaterialsOut, TMaterialsOutdl>
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 9;
    static constexpr int ReportGroup = 3;

    explicit TMaterialsoutBillFrm(QWidget *owner = nullptr);
    // A new editor on the newest issue, shown.
    static TMaterialsoutBillFrm *Open(QWidget *owner = nullptr);

    QToolButton *OrderButton() const { return m_chooseOrder; }
    TzrEdit *ProductCodeBox() const { return m_product[0]; }
    // "...": the order picker; the chosen order goes into the header.
    void ChooseOrderClick();

protected:
    void ShowKindHeader() override;
    void EnableKindHeader(bool enabled) override;
    void AddLine() override;
    void Print() override;
    void Find() override;

private:
    TzrEdit *m_product[3];
    QToolButton *m_chooseOrder;
};
