/*
 * Runs start-up in a fixed order: application setup and translation, build tag, splash, database
 * connection, company and captions, then a report of the connected data source. The constructor
 * installs its prompter and publishes the database and shared record set through globals. The
 * destructor removes them in reverse order and restores the previous prompter.
 */
#include "core/ui/tstartup.h"

#include "core/tapppaths.h"
#include "core/tglobals.h"
#include "core/tinifile.h"
#include "core/tprompter.h"
#include "core/trecordset.h"
#include "core/ui/tdbconfigfrm.h"
#include "core/ui/tsplashfrm.h"
#include "masterdata/tcaptions.h"
#include "users/tcompany.h"
#include "users/tsettingsscope.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QScreen>

// m_prompter is declared before m_previousPrompter, so it exists before its address is installed.
TStartup::TStartup()
    : m_previousPrompter(TPrompter::SetCurrent(&m_prompter)), m_sharedRecordSet(std::make_unique<TRecordSet>()),
      m_settings(std::make_unique<TSettingsScope>())
{
    Database = &m_database;
    SharedRecordSet = m_sharedRecordSet.get();
}

TStartup::~TStartup()
{
    // The globals are cleared before the objects they point at are freed, so nothing can reach a
    // freed object through them.
    m_splash.reset();
    m_settings.reset();
    SharedRecordSet = nullptr;
    m_sharedRecordSet.reset();
    Database = nullptr;
    TPrompter::SetCurrent(m_previousPrompter);
}

int TStartup::Run()
{
    InitApplication();
    ApplyPublicationTag();
    ShowSplash();
    // A false result means the connection was given up; the exit code is still 0, with no message.
    if (!ConnectDatabase())
        return 0;
    m_splash->ShowHint(QStringLiteral("数据库连接成功,请稍候..."));
    // The data module and the main window take their places here as they are built.
    LoadCompanyAndCaptions();
    // The login takes its place here as it is built.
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
    // Wraps AppBuild in parentheses with the tag appended, so "1" with tag "r" gives "(1r)". A
    // second call would wrap it again.
    const QString tag = TIniFile(file).ReadString(QStringLiteral("publish"), QStringLiteral("b"));
    AppBuild = QStringLiteral("(%1%2)").arg(AppBuild, tag);
}

void TStartup::ShowSplash()
{
    m_splash = std::make_unique<TSplashFrm>();
    // Sized before centring, so rect() reflects the content. Without a primary screen the splash
    // stays where Qt puts it.
    m_splash->adjustSize();
    if (const QScreen *screen = QApplication::primaryScreen())
        m_splash->move(screen->availableGeometry().center() - m_splash->rect().center());
    m_splash->show();
    m_splash->ShowHint(QStringLiteral("正在连接数据库,请稍候..."));
}

void TStartup::LoadCompanyAndCaptions()
{
    CurrentCompany->LoadCompany();
    LoadCaptions();
}

void TStartup::ShowConnectedDatabase()
{
    // The splash goes first so it does not cover the information box; the connection is then
    // closed.
    m_splash.reset();
    ShowInfo(Database->DataSource());
    Database->SetConnected(false);
}
