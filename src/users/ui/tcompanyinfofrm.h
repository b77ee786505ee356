#pragma once

#include "core/ui/tadlgfrm.h"

class QPlainTextEdit;
class TCompany;
class TzrEdit;

// "公司信息": the company record as the operator edits it.
class TCompanyInfoFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TCompanyInfoFrm(QWidget *owner = nullptr);

    QString CompanyName() const;
    void SetCompanyName(const QString &text);
    // The person in charge, column `Manager`.
    QString Lawman() const;
    void SetLawman(const QString &text);
    QString Tel() const;
    void SetTel(const QString &text);
    QString Fax() const;
    void SetFax(const QString &text);
    QString Address() const;
    void SetAddress(const QString &text);
    QString Zip() const;
    void SetZip(const QString &text);
    QString Profile() const;
    void SetProfile(const QString &text);

    // Shows the company in the dialog and saves what the operator confirms with OK. A failed
    // save shows its error, reloads the company from the database and offers the dialog again
    // with what was typed. Read-only (the about box) disables OK, so only Cancel closes it.
    // True when a change was saved.
    static bool EditCompany(TCompany &company, bool readOnly, QWidget *owner = nullptr);

private:
    // A box for a column of the company row, holding no more than the column.
    TzrEdit *AddEdit(const QString &name, const QString &label, const QString &column);

    TzrEdit *m_companyName;
    TzrEdit *m_lawman;
    TzrEdit *m_tel;
    TzrEdit *m_fax;
    TzrEdit *m_address;
    TzrEdit *m_zip;
    QPlainTextEdit *m_profile;
};
