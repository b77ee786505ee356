#include "core/tprompter.h"

#include <QTextStream>

namespace {

// Until start-up installs a real prompter (and in command-line tools), texts go to stderr and
// every question is answered no, so nothing is ever done without an answer.
class TConsolePrompter : public TPrompter
{
public:
    void Information(const QString &text) override { QTextStream(stderr) << text.trimmed() << Qt::endl; }
    bool Warning(const QString &text) override
    {
        Information(text);
        return false;
    }
    bool Question(const QString &text) override
    {
        Information(text);
        return false;
    }
    TChoice YesNoCancel(const QString &text) override
    {
        Information(text);
        return TChoice::Cancel;
    }
    bool Input(const QString &, const QString &, QString &) override { return false; }
};

TConsolePrompter g_consolePrompter;
TPrompter *g_current = &g_consolePrompter;

} // namespace

TPrompter *TPrompter::Current()
{
    return g_current;
}

TPrompter *TPrompter::SetCurrent(TPrompter *prompter)
{
    TPrompter *previous = g_current;
    g_current = prompter ? prompter : &g_consolePrompter;
    return previous;
}

void ShowInfo(const QString &text)
{
    TPrompter::Current()->Information(QStringLiteral("\r\n") + text + QStringLiteral("\t"));
}

bool ConfirmDelete(const QString &what)
{
    const QString subject = what.isEmpty() ? QStringLiteral("当前记录") : what;
    return TPrompter::Current()->Warning(QStringLiteral("\r您确定要删除 %1 吗?\t\t").arg(subject));
}
