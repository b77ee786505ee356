#pragma once

#include "core/tdbconfiger.h"
#include "core/ui/tbasedlgfrm.h"

class QCheckBox;
class QPushButton;
class QStackedWidget;
class TzrComboBox;
class TzrEdit;

// The connection dialog the connect loop offers while the configured database cannot be
// opened. Creating it reads cfg.ini; confirming it writes the settings back.
class TDBConfigFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    explicit TDBConfigFrm(QWidget *parent = nullptr);

    TDBConfiger &Configer() { return m_configer; }

private:
    QWidget *CreateSqlServerPage();
    QWidget *CreateJetPage();
    QWidget *CreateDipPage();
    QWidget *CreatePostgresPage();
    TzrEdit *AddEdit(const QString &name, const QString &text, bool secret = false);
    void LoadFields();
    void UpdateJetFields();
    void ChooseJetFile();
    // The whole number in a port field; false (after saying so, on the field's page) otherwise.
    bool ReadPort(TzrEdit *edit, int page, int &port);
    void Confirm();

    TDBConfiger m_configer;
    TzrComboBox *m_provider = nullptr;
    QStackedWidget *m_pages = nullptr;
    TzrEdit *m_mssqlServer = nullptr;
    TzrEdit *m_mssqlPort = nullptr;
    TzrEdit *m_mssqlDb = nullptr;
    TzrEdit *m_mssqlUser = nullptr;
    TzrEdit *m_mssqlPw = nullptr;
    QCheckBox *m_smart = nullptr;
    QCheckBox *m_defaultCon = nullptr;
    TzrEdit *m_jetFile = nullptr;
    QPushButton *m_jetBrowse = nullptr;
    TzrEdit *m_jetUser = nullptr;
    TzrEdit *m_jetPw = nullptr;
    TzrEdit *m_dipUrl = nullptr;
    TzrEdit *m_dipUser = nullptr;
    TzrEdit *m_pgServer = nullptr;
    TzrEdit *m_pgPort = nullptr;
    TzrEdit *m_pgDb = nullptr;
    TzrEdit *m_pgUser = nullptr;
    TzrEdit *m_pgPw = nullptr;
};

// The start-up connect loop: opens the configured database into `Database`, offering this
// dialog after every failed attempt until the connection opens or the operator gives up; a
// missing embedded default database is made by `maker` as TDBConfiger::Connect says.
bool ConnectDatabase(const TDatabaseFileMaker &maker);
