#pragma once

#include "core/tglobals.h"
#include "core/ui/tadlgfrm.h"
#include "masterdata/tcaptions.h"
#include "users/toperator.h"
#include "users/trights.h"

class QTableWidget;

// "标签自定义": the customisable captions of one group as a two-column list, the slot name on
// the left and the stored caption on the right. OK stores every editable row; the captions in
// memory stay as they are until the next start.
class TLabelSettingFrm : public TADlgFrm
{
    Q_OBJECT

public:
    QTableWidget *List() const { return m_list; }

    void accept() override;

protected:
    TLabelSettingFrm(TCaptions::TGroup group, QWidget *owner);

    // The options right, then the dialog of the kind, modally; true when it was closed with OK.
    template <typename Dialog>
    static bool Edit(QWidget *owner)
    {
        CurrentOperator->CheckRight(TRights::Options);
        Dialog dialog(owner);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    // Every editable row to `Settings`, in row order, in one write.
    void SaveCaptions();

    QList<TCaptions::TSlot> m_slots;
    QTableWidget *m_list;
};
