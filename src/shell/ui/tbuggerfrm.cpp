/*
 * Shows an error report, one entry per line, in an editable fixed-pitch text box, and on confirm
 * sends the edited text through TErrorReport. accept is overridden so the dialog closes only after
 * a successful send. A failure shows the service's reply, or SendFailedText when there is none,
 * and leaves the dialog open for another try.
 */
#include "shell/ui/tbuggerfrm.h"

#include "core/tprompter.h"
#include "core/ui/twaitcursor.h"
#include "shell/terrorreport.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBuggerFrm::TBuggerFrm(const QStringList &report, QWidget *owner) : TADlgFrm(owner), m_editor(new QPlainTextEdit(Body()))
{
    setObjectName(QStringLiteral("BuggerFrm"));
    setWindowTitle(QStringLiteral("错误与缺陷报告"));
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);

    auto *welcomeRow = new QHBoxLayout;
    auto *welcome = new QLabel(QStringLiteral("欢迎"), Body());
    QFont bold = welcome->font();
    bold.setBold(true);
    welcome->setFont(bold);
    welcomeRow->addWidget(welcome);
    welcomeRow->addWidget(new QLabel(QStringLiteral("使用在线报告工具！"), Body()));
    welcomeRow->addStretch();
    layout->addLayout(welcomeRow);
    layout->addWidget(new QLabel(QStringLiteral("请将以下信息反馈给我们，以便能帮助我们解决此问题："), Body()));

    m_editor->setObjectName(QStringLiteral("mmReport"));
    // The labels are padded to one column, which lines up only in a fixed-pitch font.
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // No wrapping, so long lines keep their padded columns and scroll sideways instead.
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus instead of inserting a tab character into the report.
    m_editor->setTabChangesFocus(true);
    // The report's entries become lines of one text.
    m_editor->setPlainText(report.join(u'\n'));
    layout->addWidget(m_editor, 1);
    layout->addWidget(new QLabel(QStringLiteral("请务必确定您已连上互联网."), Body()));
    layout->addWidget(new QLabel(QStringLiteral("谢谢您的支持！我们将做得更好！"), Body()));
    resize(600, 480);
}

QString TBuggerFrm::SendFailedText()
{
    return QStringLiteral("对不起,发送失败,请检查网络后重试,如果仍不成功请与我们QQ联系") + TErrorReport::SupportQQ() + u'.';
}

void TBuggerFrm::accept()
{
    QString reply;
    bool sent = false;
    {
        // Sending waits for the service; a second click must not send the report twice.
        TWaitCursor wait;
        OkButton()->setEnabled(false);
        // What is sent is the editor's current text, including any edits by the operator, not the
        // original report list.
        sent = TErrorReport::SendReport(m_editor->toPlainText(), reply);
        // The button is enabled again before the outcome is shown, so a failed send can be
        // retried. Leaving this block ends the wait cursor before any message appears.
        OkButton()->setEnabled(true);
    }
    if (sent) {
        ShowInfo(QStringLiteral("报告成功！我们会尽快处理并与您联系，谢谢！"));
        TADlgFrm::accept();
        return;
    }
    // A non-empty reply from the service is shown as it stands; otherwise the generic text with
    // the support contact is shown.
    ShowInfo(reply.isEmpty() ? SendFailedText() : reply);
}
