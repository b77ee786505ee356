/*
 * Maps each TMainCommand to an opener function in one function-local map, built on first use. Run
 * looks up the command and calls its opener with the main window, and does nothing for a command
 * that has no entry. Set swaps an entry out and returns the old one, so a caller can put it back
 * later. Each opener reads globals such as CurrentCompany, CurrentOperator and Database when it
 * runs, not when the map is built.
 */
#include "shell/ui/tmaincommands.h"

#include "core/tglobals.h"
#include "documents/ui/tcleardatafrm.h"
#include "documents/ui/tmaterialsappfrm.h"
#include "documents/ui/tmaterialsinbillfrm.h"
#include "masterdata/ui/tmaterialsinfofrm.h"
#include "masterdata/ui/tproductsinfofrm.h"
#include "production/ui/tmaterialsoutbillfrm.h"
#include "production/ui/tproductsinbillfrm.h"
#include "production/ui/ttouchansinfofrm.h"
#include "production/ui/tmrlreportfrm.h"
#include "production/ui/ttoureportfrm.h"
#include "schema/ui/tdbupgradefrm.h"
#include "schema/ui/tfrmbackup.h"
#include "shell/ui/taboutfrm.h"
#include "shell/ui/tmainfrm.h"
#include "shell/ui/ttipsfrm.h"
#include "users/toperator.h"
#include "users/ui/tcompanyinfofrm.h"
#include "users/ui/tdeskview.h"
#include "users/ui/toperatorsfrm.h"
#include "users/ui/tpasswordchangerfrm.h"

#include <map>

namespace {

// The function-local static is initialised on the first call, so the map exists whenever Run or
// Set is first reached. Several openers dereference CurrentCompany, CurrentOperator or Database
// unchecked, and the desktop, backup and upgrade openers cast mainForm to TmainFrm, so they need a
// logged-in session and the main window as owner.
std::map<TMainCommand, TMainCommands::TOpener> &Openers()
{
    // One entry per screen that exists: {TMainCommand::X, [](QWidget *mainForm) { ... }}.
    static std::map<TMainCommand, TMainCommands::TOpener> openers = {
        {TMainCommand::CompanyInfo,
         [](QWidget *mainForm) { TCompanyInfoFrm::EditCompany(*CurrentCompany, false, mainForm); }},
        {TMainCommand::Operators, [](QWidget *mainForm) { TOperatorsFrm::Execute(mainForm); }},
        {TMainCommand::ChangePassword,
         [](QWidget *mainForm) { TPasswordChangerFrm::ChangePassword(*CurrentOperator, mainForm); }},
        {TMainCommand::EditDesktop, [](QWidget *mainForm) { static_cast<TmainFrm *>(mainForm)->Desk()->EditDesktop(); }},
        {TMainCommand::Materials, [](QWidget *mainForm) { TMaterialsInfoFrm::Open(mainForm); }},
        {TMainCommand::Products, [](QWidget *mainForm) { TProductsInfoFrm::Open(mainForm); }},
        {TMainCommand::ProductionOrders, [](QWidget *mainForm) { TTouchansInfoFrm::Open(mainForm); }},
        {TMainCommand::Requisitions, [](QWidget *mainForm) { TMaterialsAppFrm::Open(mainForm); }},
        {TMainCommand::MaterialReceipts, [](QWidget *mainForm) { TMaterialsinBillFrm::Open(mainForm); }},
        {TMainCommand::MaterialIssues, [](QWidget *mainForm) { TMaterialsoutBillFrm::Open(mainForm); }},
        {TMainCommand::ProductReceipts, [](QWidget *mainForm) { TProductsinBillFrm::Open(mainForm); }},
        {TMainCommand::Requirements, [](QWidget *mainForm) { TMRLreportFrm::Open(mainForm); }},
        {TMainCommand::Progress, [](QWidget *mainForm) { TToureportFrm::Open(mainForm); }},
        {TMainCommand::ClearData, [](QWidget *mainForm) { TClearDataFrm::Execute(*Database, mainForm); }},
        {TMainCommand::Backup,
         [](QWidget *mainForm) {
             // A completed backup-restore or upgrade restarts the main window, because the open
             // windows and the operator belong to the replaced data.
             if (TFrmBackup::Execute(*Database, mainForm))
                 static_cast<TmainFrm *>(mainForm)->Restart();
         }},
        {TMainCommand::Upgrade,
         [](QWidget *mainForm) {
             if (TDBUpgradeFrm::Execute(*Database, mainForm))
                 static_cast<TmainFrm *>(mainForm)->Restart();
         }},
        {TMainCommand::Tips, [](QWidget *mainForm) { TTipsFrm::Execute(mainForm); }},
        {TMainCommand::About, [](QWidget *mainForm) { TaboutFrm::Execute(mainForm); }},
    };
    return openers;
}

} // namespace

void TMainCommands::Run(TMainCommand command, QWidget *mainForm)
{
    // A command with no entry, for example one cleared through Set with an empty opener, is
    // silently ignored.
    const auto found = Openers().find(command);
    if (found != Openers().end())
        found->second(mainForm);
}

TMainCommands::TOpener TMainCommands::Set(TMainCommand command, TOpener opener)
{
    TOpener previous;
    // Erasing and then emplacing only a non-empty opener means an empty one leaves no entry at
    // all. Run's lookup then fails, instead of finding and calling an empty std::function.
    if (const auto found = Openers().find(command); found != Openers().end()) {
        previous = std::move(found->second);
        Openers().erase(found);
    }
    if (opener)
        Openers().emplace(command, std::move(opener));
    // Empty when the command had no opener before this call.
    return previous;
}
