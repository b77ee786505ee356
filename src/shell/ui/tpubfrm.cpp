/*
 * While a TPubFrm lives, it installs HandleError as the command runner's error handler and
 * restores the replaced handler when it is destroyed. HandleError first records the active form,
 * the focused control, the error and the time. It then asks the error question, and only on Yes
 * opens the report dialog over the main form. A file-level flag makes an error raised during that
 * exchange show as a plain information box instead.
 */
#include "shell/ui/tpubfrm.h"

#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ui/tapplication.h"
#include "shell/terrorreport.h"
#include "shell/ui/tbuggerfrm.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

namespace {

// True only while HandleError is inside its question box or report dialog; a nested error sees it
// and takes the short path.
bool g_handling = false;

} // namespace

// SetHandler hands back the handler it replaces, which the destructor puts back.
TPubFrm::TPubFrm() : m_previousHandler(TCommandRunner::SetHandler(&TPubFrm::HandleError)) {}

TPubFrm::~TPubFrm()
{
    TCommandRunner::SetHandler(std::move(m_previousHandler));
}

QString TPubFrm::ErrorQuestion(const QString &message)
{
    return QStringLiteral("\r\n非常抱歉,系统遇到如下异常:\r\n\r\n") + message
           + QStringLiteral("\r\n\r\n您可以点击\"是\"将此问题作为Bug发送到我们的网站上!\r\n\r\n")
           + QStringLiteral("如有疑问,欢迎在线咨询我们的客服人员(QQ:%1),或发送电子邮件至%2.")
                 .arg(TErrorReport::SupportQQ(), AppSupportEmail);
}

void TPubFrm::HandleError(QObject *, const TCommandRunner::TError &error)
{
    if (g_handling) {
        TPrompter::Current()->Information(error.Message);
        return;
    }
    g_handling = true;
    struct TDone
    {
        // The destructor clears the flag on every way out: the early return on No, the normal end,
        // and an exception thrown from the dialog.
        ~TDone() { g_handling = false; }
    } done;

    // Read before the box takes the focus: the report names where the operator was.
    TErrorReport::TContext context;
    if (const QWidget *form = QApplication::activeWindow())
        context.ActiveForm = form->objectName();
    if (const QWidget *control = QApplication::focusWidget())
        context.ActiveControl = control->objectName();
    context.ExceptionClass = error.ClassName;
    context.Message = error.Message;
    context.Time = QDateTime::currentDateTime();
    context.Os = TErrorReport::SystemOsText();

    // On No the gathered context is dropped and nothing is reported.
    if (!TPrompter::Current()->Question(ErrorQuestion(error.Message)))
        return;
    TBuggerFrm dialog(TErrorReport::Lines(context), TApplication::MainForm());
    dialog.exec();
}
