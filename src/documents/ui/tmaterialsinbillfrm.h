#pragma once

#include "documents/tmaterialsin.h"
#include "documents/tmaterialsindl.h"
#include "documents/ui/trecordbillfrm.h"

#include <QPointer>

class TMaterialsinFinderFrm;
class TMaterialsinPickFrm;
class TzrComboBox;

// "原料入库": the material receipt editor. Its own: the receipt type box "类别", the states
// "新建" and "已审", the line picker of requisitions and materials, the amount sum under the
// lines, the receipt slip (report group 10), and the finder whose results "上一单" and "下一单"
// step through once it was used.
class TMaterialsinBillFrm : public TRecordBillFrm<RMaterialIn, TMaterialsIn, TMaterialsIndl>
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 7;
    static constexpr int ReportGroup = 10;

    explicit TMaterialsinBillFrm(QWidget *owner = nullptr);
    // A new editor on the newest receipt, shown.
    static TMaterialsinBillFrm *Open(QWidget *owner = nullptr);

    TzrComboBox *TypeBox() const { return m_type; }
    // Null until the first "查找" / "添加明细".
    TMaterialsinFinderFrm *Finder() const { return m_finder; }
    TMaterialsinPickFrm *Picker() const { return m_picker; }

protected:
    void ReadKindHeader(RMaterialIn &bill) override;
    void ShowKindHeader() override;
    void EnableKindHeader(bool enabled) override;
    QString StateName(TBillState state) const override;
    bool AuditCaptionToggles() const override { return true; }
    void ReportSaveFailure(const QString &reason) override;
    bool ConfirmCancel() override;
    bool ConfirmDelete() override;
    void Step(int step) override;
    void AddLine() override;
    void Print() override;
    void Find() override;

private:
    TzrComboBox *m_type;
    TMaterialsinFinderFrm *m_finder = nullptr;
    TMaterialsinPickFrm *m_picker = nullptr;
};
