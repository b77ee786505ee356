/*
 * Builds the about dialog as a picture beside a form layout of label and value rows, where AddRow
 * makes each value either selectable plain text or a link handed to TShellOpen. The two buttons
 * are created through AddButton in the initialiser list, before the body is laid out, and the
 * confirm button becomes the dialog's OK button and takes the focus. Execute shows one instance
 * modally and discards it when exec returns.
 */
#include "shell/ui/taboutfrm.h"

#include "core/tapppaths.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ui/ticons.h"
#include "core/ui/tshellopen.h"
#include "users/ui/tcompanyinfofrm.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The subject goes in as an encoded query item, so spaces and non-ASCII text come out
// percent-encoded; toEncoded yields only ASCII, which is why fromLatin1 reads it back. For
// example, address a@b with subject "x y" gives "mailto:a@b?subject=x%20y".
QString MailLink(const QString &address, const QString &subject)
{
    QUrl url(QStringLiteral("mailto:") + address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    url.setQuery(query);
    return QString::fromLatin1(url.toEncoded());
}

} // namespace

const QString TaboutFrm::SalesEmail = QStringLiteral("sales@lanhesoft.example");

TaboutFrm::TaboutFrm(QWidget *owner)
    : TBaseDlgFrm(owner, CentreOnMainForm),
      m_userInfo(AddButton(QStringLiteral("用户信息"), [this] {
          // With no company loaded, the user info button does nothing; CurrentCompany is
          // dereferenced only after this check.
          if (CurrentCompany)
              TCompanyInfoFrm::EditCompany(*CurrentCompany, true, this);
      })),
      m_ok(AddButton(QStringLiteral("确定"), [this] { accept(); })), m_rows(new QFormLayout)
{
    setObjectName(QStringLiteral("aboutFrm"));
    setWindowTitle(QStringLiteral("关于..."));
    SetOkButton(m_ok);
    auto *row = new QHBoxLayout(Body());
    row->setContentsMargins(0, 0, 0, 0);
    auto *picture = new QLabel(Body());
    picture->setPixmap(TIcons::Icon(QStringLiteral("lanhe")).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    row->addWidget(picture);
    m_rows->setLabelAlignment(Qt::AlignRight);
    row->addLayout(m_rows, 1);

    // The shown path uses the platform's separators, while the link below is built from the path
    // exactly as TAppPaths returns it.
    const QString folder = QDir::toNativeSeparators(TAppPaths::ProgramFolder());
    AddRow(QStringLiteral("产品名称:"), AppTitle);
    AddRow(QStringLiteral("产品版本:"), QStringLiteral("%1 %2").arg(AppVersion, AppBuild));
    AddRow(QStringLiteral("产品代码:"), AppCode);
    // The web address serves as both the visible text and the link target.
    AddRow(QStringLiteral("官方网站:"), AppWebSite, AppWebSite);
    AddRow(QStringLiteral("技术支持:"), AppSupportEmail, MailLink(AppSupportEmail, QStringLiteral("关于技术问题")));
    AddRow(QStringLiteral("购买咨询:"), SalesEmail, MailLink(SalesEmail, QStringLiteral("关于销售")));
    // Clicking the path hands a file URL of the program folder to TShellOpen.
    AddRow(QStringLiteral("安装路径:"), folder,
           QString::fromLatin1(QUrl::fromLocalFile(TAppPaths::ProgramFolder()).toEncoded()));
    // Without a database the row shows an empty value instead of dereferencing a null pointer.
    AddRow(QStringLiteral("数据地址:"), Database ? Database->DataSource() : QString());
    m_ok->setFocus();
    // Only the width is chosen; the layout's minimum size raises the height of 0 to what the rows
    // need.
    resize(420, 0);
}

void TaboutFrm::AddRow(const QString &label, const QString &value, const QString &link)
{
    auto *text = new QLabel(Body());
    if (link.isEmpty()) {
        text->setText(value);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    } else {
        // Both parts are HTML-escaped, so a value containing '<' or '&' shows literally, and a
        // quote in the link cannot end the href attribute.
        text->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(link.toHtmlEscaped(), value.toHtmlEscaped()));
        // The label does not open links itself; each activated href goes through QUrl to
        // TShellOpen.
        connect(text, &QLabel::linkActivated, this, [](const QString &href) { TShellOpen::Open(QUrl(href)); });
    }
    text->setWordWrap(true);
    m_rows->addRow(label, text);
}

void TaboutFrm::Execute(QWidget *owner)
{
    TaboutFrm dialog(owner);
    dialog.exec();
}
