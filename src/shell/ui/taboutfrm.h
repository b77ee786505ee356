#pragma once

#include "core/ui/tbasedlgfrm.h"

class QFormLayout;

// "关于...": the product strings, where the product is on the web and who answers questions,
// the program's folder and the database in use.
class TaboutFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    explicit TaboutFrm(QWidget *owner = nullptr);

    // The dialog, modal.
    static void Execute(QWidget *owner);

    QPushButton *OkButton() const { return m_ok; }
    QPushButton *UserInfoButton() const { return m_userInfo; }

    static const QString SalesEmail;

private:
    // A row "label value"; with a link, the value opens it when clicked.
    void AddRow(const QString &label, const QString &value, const QString &link = QString());

    QPushButton *m_userInfo;
    QPushButton *m_ok;
    QFormLayout *m_rows;
};
