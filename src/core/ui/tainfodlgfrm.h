#pragma once

#include "core/ui/tbasedlgfrm.h"

// Base of the dialogs that only inform, centred on the main window: "关闭" and Esc close it,
// "帮助" opens the help topic.
class TAInfoDlgFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    explicit TAInfoDlgFrm(QWidget *owner = nullptr);

    QPushButton *CloseButton() const { return m_close; }
    QPushButton *HelpButton() const { return m_help; }

private:
    QPushButton *m_close;
    QPushButton *m_help;
};
