#pragma once

#include "core/ui/tbasedlgfrm.h"

// Base of the system's OK/Cancel dialogs, centred on their owner: "确定(&O)" ends with
// Accepted (a dialog checks its input in accept()), as does Ctrl+Enter by clicking it; "取消"
// and Esc end it with Rejected, "帮助" opens the help topic.
class TADlgFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    explicit TADlgFrm(QWidget *owner = nullptr);

    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    QPushButton *HelpButton() const { return m_help; }

private:
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_help;
};
