#pragma once

#include "core/ui/tadlgfrm.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class TDatabase;
class TUpgradeSet;

// The upgrade scripts of the `upgrade` table. The page "升级" ("数据升级") runs the script of
// the chosen old version; the page "编写" ("升级配置"), reached by the hidden "设置" button,
// edits, renames, deletes and tests scripts and saves them all at once. Each instance shows one
// page. After an upgrade the opener restarts the program: the open windows and the logged-in
// operator belong to the data before it.
class TDBUpgradeFrm : public TADlgFrm
{
    Q_OBJECT

public:
    enum TPage { RunPage, EditPage };

    TDBUpgradeFrm(TDatabase &database, TPage page, QWidget *owner = nullptr);
    ~TDBUpgradeFrm() override;

    // The main menu's command: shows the page "升级"; true when an upgrade was committed.
    static bool Execute(TDatabase &database, QWidget *owner = nullptr);

    TPage Page() const { return m_page; }
    bool Upgraded() const { return m_upgraded; }
    TUpgradeSet &Scripts() const { return *m_scripts; }

    // Page "升级".
    QComboBox *VersionBox() const { return m_versionBox; }
    QLabel *Picture() const { return m_picture; }
    QPushButton *SetupButton() const { return m_setup; }
    QProgressBar *Progress() const { return m_progress; }

    // Page "编写".
    QListWidget *VersionList() const { return m_versionList; }
    QPlainTextEdit *ScriptEditor() const { return m_editor; }
    QPushButton *AddVersionButton() const { return m_add; }
    QPushButton *RenameVersionButton() const { return m_rename; }
    QPushButton *DeleteVersionButton() const { return m_delete; }
    QPushButton *TestButton() const { return m_test; }

    // Shows the version's script in the editor (page "编写") or selects it (page "升级").
    void SelectVersion(const QString &version);

public slots:
    // "升级": runs the chosen script; "编写": saves every script. A failure keeps the dialog open.
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *CreateRunPage();
    QWidget *CreateEditPage();
    // "设置": the editor in a second, maximised instance; its saved scripts are reloaded here.
    void OpenEditor();
    void Upgrade();
    void Save();
    void AddVersion();
    void RenameVersion();
    void DeleteVersion();
    void TestScript();
    // Fills the drop-down list or the list of labels from the loaded rows.
    void ListVersions(const QString &selected);
    void ShowScript(QListWidgetItem *item);
    // Writes the editor's text into the row it was loaded from.
    void StoreScript();
    void UpdateCommands();

    TDatabase &m_database;
    TPage m_page;
    TUpgradeSet *m_scripts;
    QComboBox *m_versionBox = nullptr;
    QLabel *m_picture = nullptr;
    QPushButton *m_setup = nullptr;
    QProgressBar *m_progress = nullptr;
    QListWidget *m_versionList = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_rename = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_test = nullptr;
    // The row whose script the editor shows, -1 for none.
    int m_shownRow = -1;
    int m_pictureClicks = 0;
    bool m_upgraded = false;
};
