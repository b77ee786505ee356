// Screens of database maintenance: backup and restore with its folder picker, data clearing and
// the upgrade scripts with their editor.
#include "tscreenregistry.h"
#include "tscreendatabase.h"

#include "core/tapppaths.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "documents/ui/tcleardatafrm.h"
#include "schema/tbackupplan.h"
#include "schema/ui/tdbupgradefrm.h"
#include "schema/ui/tdirpickerfrm.h"
#include "schema/ui/tfrmbackup.h"

#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QRadioButton>

namespace {

// Two scripts a maintainer keeps beside the ready one of a new database. Both upgrade screens
// draw on the same database, so the second finds the first one's rows.
void AddUpgradeScripts()
{
    // Deleting ids 2 and 3 first lets both upgrade screens call this on the shared database
    // without inserting the same ids twice.
    Database->Execute(QStringLiteral("delete from upgrade where Id in (2, 3)"));
    // This Version text is what SelectVersion matches below; the script is one newline-separated
    // text stored as written.
    Database->Execute("insert into upgrade(Id,Version,SqlText)values(2,:Version,:SqlText)",
                      {{QStringLiteral("Version"), QStringLiteral("V2.1 单机版")},
                       {QStringLiteral("SqlText"),
                        QStringLiteral("岚禾V2.mdb\n// 原料与计量单位\nmsg:开始导入原材料资料\n"
                                       "insert into Materials(Id, ClassId, Code, Name, Unit) select Id, ClassId, Code, Name, Unit from old.Materials\n"
                                       "update Materials set Notes='由V2.1导入' where Notes is null\n"
                                       "cnf:原材料已导入, 是否继续导入产品资料?\n"
                                       "insert into Products(Id, ClassId, Code, Name) select Id, ClassId, Code, Name from old.Products")}});
    Database->Execute("insert into upgrade(Id,Version,SqlText)values(3,:Version,:SqlText)",
                      {{QStringLiteral("Version"), QStringLiteral("V2.5 网络版")}, {QStringLiteral("SqlText"), QStringLiteral("lanhe25\n// 同一服务器上的旧库")}});
}

// Uses the full starting rows, saves a Monday backup plan pointing into a 备份 folder made under the
// program folder, then hands the database to the form.
const TScreenRegistry Backup("schema_backup", [] {
    TScreenDatabase::Install();
    QDir(TAppPaths::ProgramFolder()).mkpath(QStringLiteral("备份"));
    TBackupPlan plan;
    plan.TypeId = TBackupPlan::Mondays;
    plan.BackDir = QDir(TAppPaths::ProgramFolder()).filePath(QStringLiteral("备份"));
    plan.Save(*Database);
    return std::unique_ptr<QWidget>(std::make_unique<TFrmBackup>(*Database));
});

// Needs no database; mkpath makes 备份 and its 每周 subfolder, so the picker opened on 备份 has a child
// folder.
const TScreenRegistry DirPicker("schema_dirpicker", [] {
    QDir(TAppPaths::ProgramFolder()).mkpath(QStringLiteral("备份/每周"));
    auto picker = std::make_unique<TDirPickerFrm>();
    picker->SetFolder(QDir(TAppPaths::ProgramFolder()).filePath(QStringLiteral("备份")));
    return std::unique_ptr<QWidget>(std::move(picker));
});

// Opens the clearing dialog with the business-only choice already checked.
const TScreenRegistry ClearData("schema_cleardata", [] {
    TScreenDatabase::Install();
    auto dialog = std::make_unique<TClearDataFrm>(*Database);
    dialog->BusinessOnlyButton()->setChecked(true);
    return std::unique_ptr<QWidget>(std::move(dialog));
});

// The progress bar is set by hand to 3 of 7; no script is run.
const TScreenRegistry Upgrade("schema_upgrade", [] {
    TScreenDatabase::Install();
    AddUpgradeScripts();
    auto dialog = std::make_unique<TDBUpgradeFrm>(*Database, TDBUpgradeFrm::RunPage);
    dialog->SelectVersion(QStringLiteral("V2.1 单机版"));
    dialog->Progress()->setMaximum(7);
    dialog->Progress()->setValue(3);
    return std::unique_ptr<QWidget>(std::move(dialog));
});

const TScreenRegistry UpgradeEditor("schema_upgradeeditor", [] {
    TScreenDatabase::Install();
    AddUpgradeScripts();
    auto dialog = std::make_unique<TDBUpgradeFrm>(*Database, TDBUpgradeFrm::EditPage);
    dialog->SelectVersion(QStringLiteral("V2.1 单机版"));
    dialog->resize(980, 520);
    return std::unique_ptr<QWidget>(std::move(dialog));
});

} // namespace
