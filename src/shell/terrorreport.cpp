/*
 * Builds the text of a runtime error report and posts it. Lines fills a template with product,
 * system and error data, followed by questions for the operator. OsText formats the system's
 * version, and ServiceUrl takes the address from the config file or falls back to a built-in
 * default. SendReport posts the text there and checks the answer.
 */
#include "shell/terrorreport.h"

#include "core/tapppaths.h"
#include "core/tglobals.h"
#include "core/thttpclient.h"
#include "core/tinifile.h"
#include "users/tcompany.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QVersionNumber>

namespace {

const QString DefaultServiceUrl = QStringLiteral("https://www.lanhesoft.example/bugreport");

} // namespace

QStringList TErrorReport::Lines(const TContext &context)
{
    // The two separators frame the data block and underline the question headings.
    const QString rule = QStringLiteral("=========================================");
    const QString dashes = QStringLiteral("-----------------------------------------");
    // Before start-up has loaded it there is no company yet, and the report must not fail then.
    const QString company = CurrentCompany ? CurrentCompany->CompanyName : QString();
    return {
        QStringLiteral("运行期异常："),
        rule,
        QStringLiteral("ProductName：      ") + AppTitle,
        QStringLiteral("ProductVersion：   ") + AppVersion + u' ' + AppBuild,
        QStringLiteral("OS：               ") + context.Os,
        QStringLiteral("CompanyName：      ") + company,
        QStringLiteral("ActiveForm：       ") + context.ActiveForm,
        QStringLiteral("ActiveControl：    ") + context.ActiveControl,
        QStringLiteral("ExceptionClass：   ") + context.ExceptionClass,
        QStringLiteral("ExceptionDescribe：") + context.Message,
        QStringLiteral("ExceptionTime：    ") + context.Time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
        rule,
        QString(),
        QStringLiteral("请您选择描述以下问题："),
        dashes,
        QStringLiteral("1.出现以异常时,您曾做过哪些操作?"),
        QStringLiteral("2.您认为是什么原因导致此异常的发生?"),
        QStringLiteral("3.此异常是否经常发生,是否有规律性?"),
        QStringLiteral("4.以及其他您需要描述的问题："),
        QString(),
        QStringLiteral("请留下联系方式,以便我们能及时与您联系并请教："),
        dashes,
        QStringLiteral("电话："),
        QStringLiteral("电子邮件："),
        QStringLiteral("QQ："),
        QStringLiteral("MSN："),
    };
}

QString TErrorReport::OsText(const QString &productName, const QString &kernelVersion)
{
    qsizetype suffixAt = 0;
    // fromString reads the leading numeric part and sets suffixAt to where the rest begins:
    // "6.8.0-45-generic" gives 6.8.0 with suffixAt 5, leaving "-45-generic".
    const QVersionNumber version = QVersionNumber::fromString(kernelVersion, &suffixAt);
    // A text that starts with no number, such as an empty one, gives a null version.
    if (version.isNull())
        return QStringLiteral("Unknown");
    QString rest = kernelVersion.mid(suffixAt);
    // One leading separator is dropped, so "-45-generic" becomes "45-generic" and the build reads
    // "0.45-generic".
    if (rest.startsWith(u'-') || rest.startsWith(u'.'))
        rest.remove(0, 1);
    // Missing parts count as 0: a kernel version of "10" gives "Version 10.0 Build 0." with an
    // empty rest.
    return QStringLiteral("%1 Version %2.%3 Build %4.%5")
        .arg(productName)
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion())
        .arg(rest);
}

QString TErrorReport::SystemOsText()
{
    return OsText(QSysInfo::prettyProductName(), QSysInfo::kernelVersion());
}

QUrl TErrorReport::ServiceUrl()
{
    const QString file = TAppPaths::ConfigFile();
    // Without the config file the default is used and no file is opened; with the file, a missing
    // key also falls back to the default.
    if (!QFileInfo::exists(file))
        return QUrl(DefaultServiceUrl);
    return QUrl(TIniFile(file).ReadString(QStringLiteral("report"), QStringLiteral("url"), DefaultServiceUrl));
}

bool TErrorReport::SendReport(const QString &text, QString &reply)
{
    // The reply is cleared first so that a caller never sees an answer left over from before.
    reply.clear();
    THttpClient client(TimeoutMs);
    if (!client.Post(ServiceUrl(), {{QStringLiteral("Data"), text}}, reply)) {
        // When Post reports failure, any partial answer is dropped, so the reply is empty.
        reply.clear();
        return false;
    }
    // The comparison is exact: "OK", or "ok" followed by a line break, counts as a failure.
    return reply == QLatin1String("ok");
}
