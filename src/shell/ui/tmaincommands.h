#pragma once

#include <functional>

class QWidget;

// The main menu's commands that open a screen of another subsystem. The main window checks
// the command's right and then runs what is registered here; a command without a screen yet
// does nothing. Each screen's own code registers its opener in tmaincommands.cpp.
enum class TMainCommand {
    CompanyInfo,
    Operators,
    ClearData,
    Backup,
    Upgrade,
    ChangePassword,
    EditDesktop,
    Materials,
    Products,
    ProductionOrders,
    Requirements,
    Requisitions,
    MaterialReceipts,
    MaterialIssues,
    ProductReceipts,
    Progress,
    Tips,
    About,
};

class TMainCommands
{
public:
    // Opens the screen; `mainForm` is the main window, the owner of dialogs.
    using TOpener = std::function<void(QWidget *mainForm)>;

    static void Run(TMainCommand command, QWidget *mainForm);
    // Replaces the opener of one command (tests watch commands this way) and returns the
    // previous one; an empty opener makes the command do nothing.
    static TOpener Set(TMainCommand command, TOpener opener);
};
