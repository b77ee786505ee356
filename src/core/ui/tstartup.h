#pragma once

#include "core/tdatabase.h"
#include "core/ui/tqtprompter.h"

#include <QTranslator>
#include <memory>

class TRecordSet;
class TSettingsScope;
class TSplashFrm;

// The start-up sequence, one method per step, in the order Run calls them. The process-wide
// objects it creates (the message boxes, the connection, the shared record set, the company,
// the settings, the pick lists and the captions) live as long as this object.
class TStartup
{
public:
    TStartup();
    ~TStartup();
    TStartup(const TStartup &) = delete;
    TStartup &operator=(const TStartup &) = delete;

    // Runs the start-up and answers the process's exit code. Giving up the connection ends
    // it silently.
    int Run();

    // With cfg.ini present, AppBuild becomes "(%s%s)" of itself and publish/b; without the
    // file it stays as it is.
    static void ApplyPublicationTag();

private:
    void InitApplication();
    void ShowSplash();
    // The company record and the field captions with the remembered list positions. A database
    // without their tables shows the query error and ends the start-up.
    void LoadCompanyAndCaptions();
    // Stands in for the main window until it exists: shows where the connection went and
    // closes it.
    void ShowConnectedDatabase();

    TQtPrompter m_prompter;
    TPrompter *m_previousPrompter;
    TDatabase m_database;
    std::unique_ptr<TRecordSet> m_sharedRecordSet;
    std::unique_ptr<TSettingsScope> m_settings;
    QTranslator m_qtTranslator;
    std::unique_ptr<TSplashFrm> m_splash;
};
