#pragma once

#include "core/ui/tqtprompter.h"
#include "masterdata/tprocessobjects.h"

#include <QTranslator>
#include <memory>

class TPubFrm;
class TSplashFrm;
class TmainFrm;

// The start-up sequence, one method per step, in the order Run calls them, and the shutdown
// sequence the closing main window runs. It is the one place that knows every subsystem: the
// process-wide objects it creates (the message boxes, the connection, the shared record set,
// the company, the settings, the pick lists, the captions, the operator and its rights check,
// the data module and the main window) live as long as this object, and it hands the lower
// subsystems what they may not reach themselves (the schema that makes a missing default
// database, the operator's rights for the grids).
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
    // The steps after the connection opened: the data module, the hidden main window, the
    // company and the captions, the login (cancelling it closes the main window and ends the
    // start-up: 0), the maximised main window, the company and tips prompts, then the event
    // loop until the main window closes.
    int RunConnected();
    // The connect loop with the connection dialog; the schema makes a missing embedded default
    // database. False when the operator gave up.
    static bool Connect();

    // With cfg.ini present, AppBuild becomes "(%s%s)" of itself and publish/b; without the
    // file it stays as it is.
    static void ApplyPublicationTag();

private:
    void InitApplication();
    void ShowSplash();
    // The company record and the field captions with the remembered list positions, then the
    // ready print layouts of the master-data lists for the report groups that have none. A
    // database without their tables shows the query error and ends the start-up.
    void LoadCompanyAndCaptions();
    void CreateMainForm();
    // The company command of the main menu, as if chosen, for an operator with the company
    // right while no company name has been entered.
    void OfferCompany();
    // The tips command of the main menu, as if chosen, when the setting asks for it.
    void OfferTips();
    // Run by the closing main window: stores what the run changed, writes the backup the plan
    // asks for, closes the connection, starts the program again when the main window asked for
    // a restart, and ends the event loop.
    void ShutDown();

    TQtPrompter m_prompter;
    TPrompter *m_previousPrompter;
    std::unique_ptr<TProcessObjects> m_processObjects;
    QTranslator m_qtTranslator;
    std::unique_ptr<TSplashFrm> m_splash;
    std::unique_ptr<TPubFrm> m_dataModule;
    std::unique_ptr<TmainFrm> m_mainForm;
};
