#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

// The screens the screenshot program saves. Each subsystem keeps one source file here in which
// every screen registers itself with one static object:
//
//     const TScreenRegistry Splash("core_splash", [] { return std::make_unique<TSplashFrm>(); });
//
// The maker builds the window in the state to show; the program shows it offscreen, lets it
// lay itself out and saves it as NAME.png. The program runs in an empty folder of its own
// (LANHE_HOME), so screens read no cfg.ini of the machine.
class TScreenRegistry
{
public:
    using TMaker = std::function<std::unique_ptr<QWidget>()>;
    struct TEntry
    {
        QString name;
        TMaker maker;
    };

    TScreenRegistry(const char *name, TMaker maker);

    static QList<TEntry> &Entries();
};
