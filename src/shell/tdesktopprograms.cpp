/*
 * Starts the desktop's text editor or calculator. Each command passes a list of candidate program
 * names to StartFirst: one on Windows, several usual ones elsewhere.
 */
#include "shell/tdesktopprograms.h"

#include <QProcess>
#include <QStandardPaths>

bool TDesktopPrograms::StartTextEditor()
{
#if defined(Q_OS_WIN)
    return StartFirst({QStringLiteral("notepad")});
#else
    return StartFirst({QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kwrite"),
                       QStringLiteral("kate"), QStringLiteral("mousepad"), QStringLiteral("pluma"),
                       QStringLiteral("xed"), QStringLiteral("featherpad"), QStringLiteral("leafpad"),
                       QStringLiteral("xedit")});
#endif
}

bool TDesktopPrograms::StartCalculator()
{
#if defined(Q_OS_WIN)
    return StartFirst({QStringLiteral("calc")});
#else
    return StartFirst({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                       QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")});
#endif
}

bool TDesktopPrograms::StartFirst(const QStringList &programs)
{
    // The list order is the order of preference. Only the first program found is started, and if
    // that start fails, no later candidate is tried.
    for (const QString &program : programs) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty())
            return QProcess::startDetached(path, {});
    }
    return false;
}
