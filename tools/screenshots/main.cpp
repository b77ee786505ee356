/*
 * Renders every registered screen, or only those whose names begin with a given prefix, and saves
 * each one as a PNG picture. It first makes Qt use the offscreen platform unless a platform is
 * already set. It then points LANHE_HOME at a temporary folder that is removed when main returns,
 * so a run never touches a real home. The entries are sorted by name, and each one is made, shown,
 * settled by processing events, grabbed and saved. The exit code is 2 for missing arguments, 1 if
 * the folder can't be made or any picture fails to save, and 0 otherwise.
 */
#include "tscreenregistry.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

// Usage: lanhe_screenshots FOLDER [NAME...]: saves every registered screen, or those whose
// names begin with one of the NAMEs, as FOLDER/NAME.png.
int main(int argc, char **argv)
{
    // A platform that is already set, such as a real display, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // This is set before QApplication and before any maker runs, so every screen of the run sees
    // the same fresh folder.
    qputenv("LANHE_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTextStream err(stderr);
    // mid(1) drops the program name, so the first element is FOLDER.
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        err << "usage: lanhe_screenshots FOLDER [NAME...]" << Qt::endl;
        return 2;
    }
    const QDir folder(arguments.first());
    // mkpath(".") creates the folder and any missing parents, and it also succeeds when the folder
    // already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot create " << folder.path() << Qt::endl;
        return 1;
    }
    const QStringList wanted = arguments.mid(1);

    QList<TScreenRegistry::TEntry> entries = TScreenRegistry::Entries();
    // Sorting gives the same order on every run, whatever order the registrations were made in.
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    int failures = 0;
    for (const TScreenRegistry::TEntry &entry : entries) {
        // An empty NAME list selects everything; a prefix such as "users_" selects users_login,
        // users_operators and the rest.
        if (!wanted.isEmpty()
            && std::none_of(wanted.begin(), wanted.end(), [&](const QString &prefix) { return entry.name.startsWith(prefix); }))
            continue;
        std::unique_ptr<QWidget> screen = entry.maker();
        screen->show();
        QApplication::processEvents();
        const QString file = folder.filePath(entry.name + QStringLiteral(".png"));
        // A failed save is counted but does not stop the remaining screens.
        if (screen->grab().save(file)) {
            QTextStream(stdout) << file << Qt::endl;
        } else {
            err << "cannot write " << file << Qt::endl;
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
