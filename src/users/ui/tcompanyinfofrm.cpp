/*
 * Builds the company-information dialog and moves the company record into and out of it. The
 * constructor lays out one length-limited box per column of the Company table, plus a multi-line
 * profile box, and fixes the tab order. The getters and setters only read and write those boxes.
 * EditCompany fills the dialog from a TCompany, copies the boxes back on OK and saves, and keeps
 * offering the dialog until a save succeeds or the operator cancels.
 */
#include "users/ui/tcompanyinfofrm.h"

#include "core/edatabaseerror.h"
#include "core/tprompter.h"
#include "core/ui/tzredit.h"
#include "schema/tschema.h"
#include "users/tcompany.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>

TCompanyInfoFrm::TCompanyInfoFrm(QWidget *owner) : TADlgFrm(owner)
{
    setObjectName(QStringLiteral("CompanyInfoFrm"));
    setWindowTitle(QStringLiteral("公司信息"));
    // AddEdit reaches this layout through Body()->layout(), so the layout must exist before the
    // first AddEdit call.
    auto *form = new QFormLayout(Body());
    form->setContentsMargins(0, 0, 0, 0);
    // The third argument names the Company column whose text size limits the box.
    m_companyName = AddEdit(QStringLiteral("edCompanyName"), QStringLiteral("企业名称"), QStringLiteral("CompanyName"));
    m_lawman = AddEdit(QStringLiteral("edLawman"), QStringLiteral("负责人"), QStringLiteral("Manager"));
    m_tel = AddEdit(QStringLiteral("edTel"), QStringLiteral("联系电话"), QStringLiteral("Tel"));
    m_fax = AddEdit(QStringLiteral("edFax"), QStringLiteral("传真号码"), QStringLiteral("Fax"));
    m_address = AddEdit(QStringLiteral("edAddress"), QStringLiteral("地址"), QStringLiteral("Address"));
    m_zip = AddEdit(QStringLiteral("edZip"), QStringLiteral("邮编"), QStringLiteral("Zip"));
    m_profile = new QPlainTextEdit(Body());
    m_profile->setObjectName(QStringLiteral("edProfile"));
    m_profile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box like every other; Enter starts a new line of the profile.
    m_profile->setTabChangesFocus(true);
    form->addRow(QStringLiteral("公司简介"), m_profile);

    // The buttons were made before the boxes: put them after the boxes in the tab order.
    const QList<QWidget *> order = {m_companyName, m_lawman, m_tel,   m_fax,          m_address,
                                    m_zip,         m_profile, OkButton(), CancelButton(), HelpButton()};
    // Each step chains one widget to the next, so Tab runs from the company name down to Help.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_companyName->setFocus();
    resize(460, 400);
}

TzrEdit *TCompanyInfoFrm::AddEdit(const QString &name, const QString &label, const QString &column)
{
    auto *edit = new TzrEdit(Body());
    edit->setObjectName(name);
    // The limit is the current schema's text size for this column of table Company, so a box never
    // takes more than the column stores.
    edit->SetCharLimit(TSchema::Current().TextSize(QStringLiteral("Company"), column));
    // The cast holds only because the constructor set a QFormLayout on Body(); each row goes below
    // the rows added before it.
    static_cast<QFormLayout *>(Body()->layout())->addRow(label, edit);
    return edit;
}

// Plain pass-throughs to the boxes; EditCompany uses them to move values between the dialog and
// the TCompany.
QString TCompanyInfoFrm::CompanyName() const { return m_companyName->text(); }
void TCompanyInfoFrm::SetCompanyName(const QString &text) { m_companyName->setText(text); }
QString TCompanyInfoFrm::Lawman() const { return m_lawman->text(); }
void TCompanyInfoFrm::SetLawman(const QString &text) { m_lawman->setText(text); }
QString TCompanyInfoFrm::Tel() const { return m_tel->text(); }
void TCompanyInfoFrm::SetTel(const QString &text) { m_tel->setText(text); }
QString TCompanyInfoFrm::Fax() const { return m_fax->text(); }
void TCompanyInfoFrm::SetFax(const QString &text) { m_fax->setText(text); }
QString TCompanyInfoFrm::Address() const { return m_address->text(); }
void TCompanyInfoFrm::SetAddress(const QString &text) { m_address->setText(text); }
QString TCompanyInfoFrm::Zip() const { return m_zip->text(); }
void TCompanyInfoFrm::SetZip(const QString &text) { m_zip->setText(text); }
QString TCompanyInfoFrm::Profile() const { return m_profile->toPlainText(); }
void TCompanyInfoFrm::SetProfile(const QString &text) { m_profile->setPlainText(text); }

bool TCompanyInfoFrm::EditCompany(TCompany &company, bool readOnly, QWidget *owner)
{
    // The dialog is new for each call and is destroyed on return, together with whatever was
    // typed.
    TCompanyInfoFrm dialog(owner);
    dialog.OkButton()->setEnabled(!readOnly);
    dialog.SetCompanyName(company.CompanyName);
    dialog.SetLawman(company.Manager);
    dialog.SetTel(company.Tel);
    dialog.SetFax(company.Fax);
    dialog.SetAddress(company.Address);
    dialog.SetZip(company.Zip);
    dialog.SetProfile(company.Profile);
    // Each pass copies every box into the company before saving, so after a failed save the typed
    // values stay in the dialog and, until LoadCompany runs, in the object too.
    while (dialog.exec() == QDialog::Accepted) {
        company.CompanyName = dialog.CompanyName();
        company.Manager = dialog.Lawman();
        company.Tel = dialog.Tel();
        company.Fax = dialog.Fax();
        company.Address = dialog.Address();
        company.Zip = dialog.Zip();
        company.Profile = dialog.Profile();
        try {
            company.SaveCompany();
            return true;
        } catch (const EDatabaseError &error) {
            ShowInfo(error.Message());
            // The object matches the database again; the dialog keeps what was typed.
            company.LoadCompany();
        }
    }
    // Cancel also ends here after one or more failed saves, with the company as it was reloaded
    // from the database.
    return false;
}
