// Screens of users and settings: the company dialog, editable and as the about box shows it.
#include "tscreenregistry.h"

#include "users/ui/tcompanyinfofrm.h"

#include <QPushButton>

namespace {

// Returns a maker rather than a dialog, so each entry builds a fresh window only when the program
// calls it; readOnly is captured by value.
TScreenRegistry::TMaker CompanyInfo(bool readOnly)
{
    return [readOnly] {
        auto dialog = std::make_unique<TCompanyInfoFrm>();
        dialog->SetCompanyName(QStringLiteral("杭州岚禾机械制造有限公司"));
        dialog->SetLawman(QStringLiteral("张建国"));
        dialog->SetTel(QStringLiteral("0571-88886666"));
        dialog->SetFax(QStringLiteral("0571-88886667"));
        dialog->SetAddress(QStringLiteral("浙江省杭州市余杭区工业园区8号"));
        dialog->SetZip(QStringLiteral("311100"));
        dialog->SetProfile(QStringLiteral("专业生产五金配件与小型机械,拥有冲压、机加工和装配车间各一个,员工一百二十人。"));
        // Only the OK button's enabled state differs between the two registered screens; every
        // field is filled the same way.
        dialog->OkButton()->setEnabled(!readOnly);
        // Converted explicitly because TMaker must return unique_ptr<QWidget>.
        return std::unique_ptr<QWidget>(std::move(dialog));
    };
}

// Both entries share one builder and are saved as users_companyinfo.png and
// users_companyinfo_readonly.png.
const TScreenRegistry Company("users_companyinfo", CompanyInfo(false));
const TScreenRegistry CompanyReadOnly("users_companyinfo_readonly", CompanyInfo(true));

} // namespace
