#pragma once

#include "core/ui/tadlgfrm.h"

class QRadioButton;
class TDatabase;

// "数据清理": clears either the documents alone or the master data too, after a confirmation.
class TClearDataFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TClearDataFrm(TDatabase &database, QWidget *owner = nullptr);

    // The main menu's "初始化数据...".
    static void Execute(TDatabase &database, QWidget *owner = nullptr);

    QRadioButton *BusinessOnlyButton() const { return m_businessOnly; }
    QRadioButton *EverythingButton() const { return m_everything; }

public slots:
    // Without a choice, with the confirmation cancelled, or when the database refuses a delete
    // (shown with the integrity message, nothing deleted), the dialog stays open.
    void accept() override;

private:
    TDatabase &m_database;
    QRadioButton *m_businessOnly;
    QRadioButton *m_everything;
};
