#pragma once

#include "core/ui/tadlgfrm.h"

class QButtonGroup;
class QLabel;
class TDatabase;
class TzrEdit;

// "备份设置与恢复": the backup plan and folder, stored by "确定(&O)", and the buttons that back
// up now and restore. After a restore the opener restarts the program: the open windows and
// the logged-in operator belong to the data that was replaced.
class TFrmBackup : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TFrmBackup(TDatabase &database, QWidget *owner = nullptr);

    // The main menu's command: shows the dialog; true when a restore replaced the database.
    static bool Execute(TDatabase &database, QWidget *owner = nullptr);

    int TypeId() const;
    void SetTypeId(int typeId);
    QString BackDir() const;
    void SetBackDir(const QString &folder);
    bool Restored() const { return m_restored; }

    // "备份" and "恢复", after their file dialogs.
    void BackupTo(const QString &file);
    void RestoreFrom(const QString &file);

public slots:
    // Stores the plan; a failure is shown and the dialog stays open.
    void accept() override;

protected:
    // The file dialog of "备份" (saving) or "恢复", starting in the folder field's folder; empty
    // when cancelled.
    virtual QString ChooseFile(bool forSaving);

private:
    TDatabase &m_database;
    QButtonGroup *m_plan;
    TzrEdit *m_backDir;
    QLabel *m_serverNote;
    bool m_restored = false;
};
