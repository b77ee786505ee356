// Screens of the application shell: the main window after "sa" logged in, the error report, the
// tips, the about box and a help page as the browser shows it.
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "core/tglobals.h"
#include "shell/terrorreport.h"
#include "shell/ui/taboutfrm.h"
#include "shell/ui/tbuggerfrm.h"
#include "shell/ui/tmainfrm.h"
#include "shell/ui/ttipsfrm.h"
#include "users/tcompany.h"

#include <QDir>
#include <QTextBrowser>
#include <QUrl>

namespace {

const TScreenRegistry MainForm("shell_main", [] {
    TScreenDatabase::Install();
    auto form = std::make_unique<TmainFrm>();
    form->SetLoginStep([](QWidget *) { return true; });
    form->LogIn();
    return std::unique_ptr<QWidget>(std::move(form));
});

const TScreenRegistry Bugger("shell_bugger", [] {
    TScreenDatabase::Install();
    CurrentCompany->CompanyName = QStringLiteral("苏州岚禾机械制造有限公司");
    const TErrorReport::TContext context{
        QStringLiteral("MaterialsInfoFrm"), QStringLiteral("edSearch"), QStringLiteral("EDatabaseError"),
        QStringLiteral("无法写入表 materials: 磁盘已满"), QDateTime(QDate(2012, 3, 16), QTime(14, 27, 5)),
        TErrorReport::OsText(QStringLiteral("Ubuntu 24.04.1 LTS"), QStringLiteral("6.8.0-45-generic"))};
    return std::unique_ptr<QWidget>(std::make_unique<TBuggerFrm>(TErrorReport::Lines(context)));
});

const TScreenRegistry Tips("shell_tips", [] {
    TScreenDatabase::Install();
    // The tip about printing designs: the longest one.
    return std::unique_ptr<QWidget>(std::make_unique<TTipsFrm>(nullptr, [](int) { return 4; }));
});

const TScreenRegistry About("shell_about", [] {
    TScreenDatabase::Install();
    return std::unique_ptr<QWidget>(std::make_unique<TaboutFrm>());
});

// The page of the material window, from the help folder of the source tree.
const TScreenRegistry HelpPage("shell_helppage", [] {
    auto browser = std::make_unique<QTextBrowser>();
    const QString folder = QStringLiteral(LANHE_SOURCE_DIR "/resources/help");
    browser->setSearchPaths({folder});
    browser->setSource(QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("MaterialsInfo.html"))));
    browser->setWindowTitle(QStringLiteral("原料 - 岚禾生产管理系统帮助"));
    browser->resize(640, 420);
    return std::unique_ptr<QWidget>(std::move(browser));
});

} // namespace
