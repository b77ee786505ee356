#pragma once

#include "core/ui/tadlgfrm.h"

class QPlainTextEdit;

// "错误与缺陷报告": the report of one error, which the operator may edit before sending it to
// us. "确定(&O)" sends it and closes the dialog only when the service took it, so a failed
// send can be tried again or given up with "取消".
class TBuggerFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TBuggerFrm(const QStringList &report, QWidget *owner = nullptr);

    QPlainTextEdit *Editor() const { return m_editor; }

    // The text shown when the service gave no answer at all.
    static QString SendFailedText();

    void accept() override;

private:
    QPlainTextEdit *m_editor;
};
