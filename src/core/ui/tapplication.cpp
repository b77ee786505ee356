#include "core/ui/tapplication.h"

#include "core/ui/tcommandrunner.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> g_mainForm;

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // Qt cannot carry an exception through its event loop; this is the last place to catch it.
    bool result = false;
    TCommandRunner::Run([&] { result = QApplication::notify(receiver, event); }, receiver);
    return result;
}

QWidget *TApplication::MainForm()
{
    return g_mainForm;
}

void TApplication::SetMainForm(QWidget *form)
{
    g_mainForm = form;
}
