/*
 * The backup dialog: a radio group of four plans, whose button ids 0 to 3 are the plan's TypeId, a
 * folder field with a "..." picker, and buttons that back up now or restore. The plan is loaded
 * from the database when the dialog is built, and only accept saves it back. Backup and restore
 * take effect at once, each after a file dialog that starts in the plan's folder. A successful
 * restore sets Restored and closes the dialog by rejecting it, so Execute reports it through
 * Restored and not through exec's result.
 */
#include "schema/ui/tfrmbackup.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tprompter.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/twaitcursor.h"
#include "core/ui/tzredit.h"
#include "schema/tbackup.h"
#include "schema/tbackupplan.h"
#include "schema/ui/tdirpickerfrm.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Qt's filter format: entries are separated by ";;", each being a caption followed by its patterns
// in brackets.
const QString FileFilter = QStringLiteral("备份文件(*.bak);;所有文件(*.*)");

} // namespace

TFrmBackup::TFrmBackup(TDatabase &database, QWidget *owner)
    : TADlgFrm(owner),
      m_database(database),
      m_plan(new QButtonGroup(this)),
      m_backDir(new TzrEdit(Body())),
      m_serverNote(new QLabel(QStringLiteral("注意：这里指的是数据库所在机器的目录."), Body()))
{
    setObjectName(QStringLiteral("BackupFrm"));
    setWindowTitle(QStringLiteral("备份设置与恢复"));

    auto *planBox = new QGroupBox(QStringLiteral("备份计划"), Body());
    auto *planLayout = new QVBoxLayout(planBox);
    const QStringList captions = {QStringLiteral("不备份"), QStringLiteral("每次系统退出时备份"), QStringLiteral("每周星期一备份"),
                                  QStringLiteral("每月一号备份")};
    // The button id is the index in captions, so the order of the captions is the order of the
    // stored TypeId values.
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], planBox);
        m_plan->addButton(button, i);
        planLayout->addWidget(button);
    }

    auto *dirBox = new QGroupBox(QStringLiteral("备份目录"), Body());
    auto *dirLayout = new QVBoxLayout(dirBox);
    auto *dirRow = new QHBoxLayout;
    m_backDir->setObjectName(QStringLiteral("edBackDir"));
    m_backDir->setMinimumWidth(280);
    auto *pick = new QPushButton(QStringLiteral("..."), dirBox);
    pick->setObjectName(QStringLiteral("btnPickDir"));
    pick->setFixedWidth(32);
    dirRow->addWidget(m_backDir, 1);
    dirRow->addWidget(pick);
    dirLayout->addLayout(dirRow);
    // The folder is on the server's machine only where the server writes the backup itself.
    m_serverNote->setVisible(database.Engine() == TEngine::SqlServer);
    dirLayout->addWidget(m_serverNote);

    auto *actions = new QHBoxLayout;
    auto *backup = new QPushButton(QStringLiteral("备份"), Body());
    backup->setObjectName(QStringLiteral("btnBackup"));
    auto *restore = new QPushButton(QStringLiteral("恢复"), Body());
    restore->setObjectName(QStringLiteral("btnRestore"));
    actions->addStretch(1);
    actions->addWidget(backup);
    actions->addWidget(restore);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(planBox);
    layout->addWidget(dirBox);
    layout->addLayout(actions);

    TCommandRunner::Connect(pick, &QPushButton::clicked, this,
                            [this] { SetBackDir(TDirPickerFrm::Execute(BackDir(), this)); });
    TCommandRunner::Connect(backup, &QPushButton::clicked, this, [this] {
        // An empty name means the file dialog was cancelled, and nothing is run.
        const QString file = ChooseFile(true);
        if (!file.isEmpty())
            BackupTo(file);
    });
    TCommandRunner::Connect(restore, &QPushButton::clicked, this, [this] {
        const QString file = ChooseFile(false);
        if (!file.isEmpty())
            RestoreFrom(file);
    });

    // The plan is read only once, here; an id with no matching button leaves every button
    // unchecked.
    const TBackupPlan plan = TBackupPlan::Load(database);
    SetTypeId(plan.TypeId);
    SetBackDir(plan.BackDir);
}

bool TFrmBackup::Execute(TDatabase &database, QWidget *owner)
{
    TFrmBackup dialog(database, owner);
    dialog.exec();
    return dialog.Restored();
}

int TFrmBackup::TypeId() const
{
    // With no button checked, checkedId is -1, which is returned as 0, the first plan.
    return qMax(0, m_plan->checkedId());
}

void TFrmBackup::SetTypeId(int typeId)
{
    // An id outside 0 to 3 finds no button and changes nothing.
    if (QAbstractButton *button = m_plan->button(typeId))
        button->setChecked(true);
}

QString TFrmBackup::BackDir() const
{
    return m_backDir->text();
}

void TFrmBackup::SetBackDir(const QString &folder)
{
    m_backDir->setText(folder);
}

void TFrmBackup::accept()
{
    // Only the plan and folder are saved here; a backup or restore made while the dialog was open
    // has already taken effect.
    TBackupPlan plan;
    plan.TypeId = TypeId();
    plan.BackDir = BackDir();
    try {
        plan.Save(m_database);
    } catch (const EError &error) {
        // Returning before TADlgFrm::accept keeps the dialog open so the operator can correct the
        // values.
        ShowInfo(error.Message());
        return;
    }
    TADlgFrm::accept();
}

QString TFrmBackup::ChooseFile(bool forSaving)
{
    // The start folder is TBackupPlan::Folder of a plan that holds only the field's text.
    TBackupPlan plan;
    plan.BackDir = BackDir();
    if (!forSaving)
        return QFileDialog::getOpenFileName(this, QStringLiteral("恢复"), plan.Folder(), FileFilter);
    // A dialog object is used instead of the static call so that "bak" is appended to a name given
    // without a suffix.
    QFileDialog dialog(this, QStringLiteral("备份"), plan.Folder(), FileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("bak"));
    // selectedFiles is checked for emptiness before first() is taken; a cancel answers an empty
    // string.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
}

void TFrmBackup::BackupTo(const QString &file)
{
    try {
        // The wait cursor lives only inside the try block, so it is gone before any message box
        // appears.
        const TWaitCursor wait;
        TBackup(m_database).BackupTo(file);
    } catch (const EError &error) {
        // Failure and success are both reported through Information, each text starting with a
        // line break.
        TPrompter::Current()->Information(QStringLiteral("\r\n") + error.Message());
        return;
    }
    TPrompter::Current()->Information(QStringLiteral("\r\n备份操作执行成功!"));
}

void TFrmBackup::RestoreFrom(const QString &file)
{
    // Nothing is touched unless the operator confirms the warning.
    if (!TPrompter::Current()->Warning(QStringLiteral("\r\n您确定要进行数据恢复操作吗?\t")))
        return;
    try {
        const TWaitCursor wait;
        TBackup(m_database).RestoreFrom(file);
    } catch (const EError &error) {
        TPrompter::Current()->Information(QStringLiteral("\r\n") + error.Message());
        return;
    }
    // The flag is set only after RestoreFrom has returned without raising.
    m_restored = true;
    TPrompter::Current()->Information(QStringLiteral("\r\n恢复操作执行成功!\r\n软件将重新启动!"));
    // The plan shown was read from the data that is gone.
    TADlgFrm::reject();
}
