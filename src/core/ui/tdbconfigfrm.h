#pragma once

#include "core/tdbconfiger.h"
#include "core/ui/tbasedlgfrm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The connection dialog the connect loop offers while the configured database cannot be
// opened. Creating it reads cfg.ini; confirming it writes the settings back.
class TDBConfigFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    explicit TDBConfigFrm(QWidget *parent = nullptr);

    TDBConfiger &Configer() { return m_configer; }

protected:
    // Enter moves from field to field.
    bool KeyPreview(QKeyEvent *event) override;

private:
    QWidget *CreateSqlServerPage();
    QWidget *CreateJetPage();
    QWidget *CreateDipPage();
    QWidget *CreatePostgresPage();
    QLineEdit *AddEdit(const QString &name, const QString &text, bool secret = false);
    void LoadFields();
    void UpdateJetFields();
    void ChooseJetFile();
    // The whole number in a port field; false (after saying so, on the field's page) otherwise.
    bool ReadPort(QLineEdit *edit, int page, int &port);
    void Confirm();

    TDBConfiger m_configer;
    QComboBox *m_provider = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_mssqlServer = nullptr;
    QLineEdit *m_mssqlPort = nullptr;
    QLineEdit *m_mssqlDb = nullptr;
    QLineEdit *m_mssqlUser = nullptr;
    QLineEdit *m_mssqlPw = nullptr;
    QCheckBox *m_smart = nullptr;
    QCheckBox *m_defaultCon = nullptr;
    QLineEdit *m_jetFile = nullptr;
    QPushButton *m_jetBrowse = nullptr;
    QLineEdit *m_jetUser = nullptr;
    QLineEdit *m_jetPw = nullptr;
    QLineEdit *m_dipUrl = nullptr;
    QLineEdit *m_dipUser = nullptr;
    QLineEdit *m_pgServer = nullptr;
    QLineEdit *m_pgPort = nullptr;
    QLineEdit *m_pgDb = nullptr;
    QLineEdit *m_pgUser = nullptr;
    QLineEdit *m_pgPw = nullptr;
};

// The start-up connect loop: opens the configured database into `Database`, offering this
// dialog after every failed attempt until the connection opens or the operator gives up; a
// missing embedded default database is made by `maker` as TDBConfiger::Connect says.
bool ConnectDatabase(const TDatabaseFileMaker &maker);
