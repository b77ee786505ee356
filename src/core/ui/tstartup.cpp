#include "core/ui/tstartup.h"

#include "core/tapppaths.h"
#include "core/tglobals.h"
#include "core/tinifile.h"
#include "core/tprompter.h"
#include "core/ui/tdbconfigfrm.h"
#include "core/ui/tsplashfrm.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QScreen>

TStartup::TStartup() : m_previousPrompter(TPrompter::SetCurrent(&m_prompter))
{
    Database = &m_database;
}

TStartup::~TStartup()
{
    m_splash.reset();
    Database = nullptr;
    TPrompter::SetCurrent(m_previousPrompter);
}

int TStartup::Run()
{
    InitApplication();
    ApplyPublicationTag();
    ShowSplash();
    if (!ConnectDatabase())
        return 0;
    m_splash->ShowHint(QStringLiteral("数据库连接成功,请稍候..."));
    // The data module, the main window, the company record, the captions and the login take
    // their places here as they are built.
    ShowConnectedDatabase();
    return 0;
}

void TStartup::InitApplication()
{
    QApplication::setApplicationName(AppTitle);
    // Qt's own buttons and dialogs speak the operator's language.
    if (m_qtTranslator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&m_qtTranslator);
    QApplication::processEvents();
}

void TStartup::ApplyPublicationTag()
{
    const QString file = TAppPaths::ConfigFile();
    if (!QFileInfo::exists(file))
        return;
    const QString tag = TIniFile(file).ReadString(QStringLiteral("publish"), QStringLiteral("b"));
    AppBuild = QStringLiteral("(%1%2)").arg(AppBuild, tag);
}

void TStartup::ShowSplash()
{
    m_splash = std::make_unique<TSplashFrm>();
    m_splash->adjustSize();
    if (const QScreen *screen = QApplication::primaryScreen())
        m_splash->move(screen->availableGeometry().center() - m_splash->rect().center());
    m_splash->show();
    m_splash->ShowHint(QStringLiteral("正在连接数据库,请稍候..."));
}

void TStartup::ShowConnectedDatabase()
{
    m_splash.reset();
    ShowInfo(Database->DataSource());
    Database->SetConnected(false);
}
