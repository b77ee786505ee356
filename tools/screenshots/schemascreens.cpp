// Screens of database maintenance: backup and restore with its folder picker, and data clearing.
#include "tscreenregistry.h"
#include "tscreendatabase.h"

#include "core/tapppaths.h"
#include "core/tglobals.h"
#include "documents/ui/tcleardatafrm.h"
#include "schema/tbackupplan.h"
#include "schema/ui/tdirpickerfrm.h"
#include "schema/ui/tfrmbackup.h"

#include <QDir>
#include <QRadioButton>

namespace {

const TScreenRegistry Backup("schema_backup", [] {
    TScreenDatabase::Install();
    QDir(TAppPaths::ProgramFolder()).mkpath(QStringLiteral("备份"));
    TBackupPlan plan;
    plan.TypeId = TBackupPlan::Mondays;
    plan.BackDir = QDir(TAppPaths::ProgramFolder()).filePath(QStringLiteral("备份"));
    plan.Save(*Database);
    return std::unique_ptr<QWidget>(std::make_unique<TFrmBackup>(*Database));
});

const TScreenRegistry DirPicker("schema_dirpicker", [] {
    QDir(TAppPaths::ProgramFolder()).mkpath(QStringLiteral("备份/每周"));
    auto picker = std::make_unique<TDirPickerFrm>();
    picker->SetFolder(QDir(TAppPaths::ProgramFolder()).filePath(QStringLiteral("备份")));
    return std::unique_ptr<QWidget>(std::move(picker));
});

const TScreenRegistry ClearData("schema_cleardata", [] {
    TScreenDatabase::Install();
    auto dialog = std::make_unique<TClearDataFrm>(*Database);
    dialog->BusinessOnlyButton()->setChecked(true);
    return std::unique_ptr<QWidget>(std::move(dialog));
});

} // namespace
