/*
 * Drives the program from launch to exit. Run performs the early steps in a fixed order:
 * translator and title, build tag, splash, connection, then refusing a newer schema. RunConnected
 * then builds the data module and main window, loads the company and captions, logs in and enters
 * the event loop. The constructor makes its own prompter the current one, and the destructor puts
 * the previous one back only after releasing everything else. The main window's Closed signal runs
 * ShutDown, which saves settings, backs up unless restarting, disconnects and quits the loop.
 */
#include "app/tstartup.h"

#include "core/tapppaths.h"
#include "core/tglobals.h"
#include "core/tinifile.h"
#include "core/tprompter.h"
#include "core/ui/tapplication.h"
#include "core/ui/tdbconfigfrm.h"
#include "core/ui/tsplashfrm.h"
#include "documents/tdocumenttemplates.h"
#include "masterdata/tmasterdatatemplates.h"
#include "production/tproductiontemplates.h"
#include "schema/tbackup.h"
#include "schema/tschemachecker.h"
#include "schema/tschemafilemaker.h"
#include "shell/ui/tmainfrm.h"
#include "shell/ui/tpubfrm.h"
#include "users/tcompany.h"
#include "users/tkeyvalue2.h"
#include "users/trights.h"
#include "users/ui/tdeskview.h"

#include <QAction>

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QScreen>

// m_prompter is declared before m_previousPrompter, so it is already constructed when its address
// is installed here.
TStartup::TStartup()
    : m_previousPrompter(TPrompter::SetCurrent(&m_prompter)), m_processObjects(std::make_unique<TProcessObjects>())
{
}

TStartup::~TStartup()
{
    // Released one by one so that the prompter below is restored only after every other object is
    // gone, but before m_prompter itself is destroyed.
    m_mainForm.reset();
    m_dataModule.reset();
    m_splash.reset();
    m_processObjects.reset();
    TPrompter::SetCurrent(m_previousPrompter);
}

int TStartup::Run()
{
    InitApplication();
    ApplyPublicationTag();
    ShowSplash();
    // The operator giving up ends the run with exit code 0 and no message.
    if (!Connect())
        return 0;
    // Before anything reads it: a database a newer release has changed ends the start-up.
    TSchemaChecker::RefuseNewer(*Database);
    m_splash->ShowHint(QStringLiteral("数据库连接成功,请稍候..."));
    return RunConnected();
}

int TStartup::RunConnected()
{
    // The data module exists before the main window is built.
    m_dataModule = std::make_unique<TPubFrm>();
    CreateMainForm();
    LoadCompanyAndCaptions();
    // The splash is removed before the login, so it no longer shows while the operator signs in.
    m_splash.reset();
    // A cancelled login closes the main window, which was never shown, and ends with exit code 0.
    if (!m_mainForm->LogIn()) {
        m_mainForm->close();
        return 0;
    }
    m_mainForm->show();
    OfferCompany();
    OfferTips();
    // Returns once ShutDown calls quit.
    return QApplication::exec();
}

bool TStartup::Connect()
{
    // The maker lives only for the connect loop, which reads it by reference.
    const TSchemaFileMaker maker;
    return ConnectDatabase(maker);
}

void TStartup::InitApplication()
{
    QApplication::setApplicationName(AppTitle);
    // Qt's own buttons and dialogs speak the operator's language.
    if (m_qtTranslator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&m_qtTranslator);
    // Lets pending events run before the splash is built.
    QApplication::processEvents();
}

void TStartup::ApplyPublicationTag()
{
    const QString file = TAppPaths::ConfigFile();
    // Without cfg.ini, AppBuild keeps its compiled value.
    if (!QFileInfo::exists(file))
        return;
    const QString tag = TIniFile(file).ReadString(QStringLiteral("publish"), QStringLiteral("b"));
    // With AppBuild "1.0" and tag "x" the result is "(1.0x)". Each call wraps the value again, so
    // this runs once per start.
    AppBuild = QStringLiteral("(%1%2)").arg(AppBuild, tag);
}

void TStartup::ShowSplash()
{
    m_splash = std::make_unique<TSplashFrm>();
    m_splash->adjustSize();
    // Centred on the primary screen's free area; with no primary screen the splash keeps its
    // default position.
    if (const QScreen *screen = QApplication::primaryScreen())
        m_splash->move(screen->availableGeometry().center() - m_splash->rect().center());
    m_splash->show();
    m_splash->ShowHint(QStringLiteral("正在连接数据库,请稍候..."));
}

void TStartup::LoadCompanyAndCaptions()
{
    CurrentCompany->LoadCompany();
    LoadCaptions();
    // Built with the captions just read, so a new database prints in the company's own words.
    TMasterDataTemplates::InstallMissing(*Database);
    TProductionTemplates::InstallMissing(*Database);
    TDocumentTemplates::InstallMissing(*Database);
}

void TStartup::CreateMainForm()
{
    m_mainForm = std::make_unique<TmainFrm>();
    TApplication::SetMainForm(m_mainForm.get());
    // The main form is the connection's context, so the connection goes away with the form.
    QObject::connect(m_mainForm.get(), &TmainFrm::Closed, m_mainForm.get(), [this] { ShutDown(); });
}

void TStartup::OfferCompany()
{
    // Both conditions must hold.
    if (CurrentOperator->HasRight(TRights::CompanyInfo) && !CurrentCompany->IsNamed())
        m_mainForm->MenuItem(QStringLiteral("公司信息"))->trigger();
}

void TStartup::OfferTips()
{
    if (Settings->DailyTipPrompt())
        m_mainForm->MenuItem(QStringLiteral("每日一贴"))->trigger();
}

void TStartup::ShutDown()
{
    // The search fields chosen during the run are stored before the connection closes.
    Settings->SetInt(TKeyValue2::ProductSearchFieldKey, ProductSearchField);
    Settings->SetInt(TKeyValue2::MaterialSearchFieldKey, MaterialSearchField);
    m_mainForm->Desk()->SaveDesktop();
    // Read before the connection is closed, since it decides both the backup and the relaunch.
    const bool restart = m_mainForm->RestartRequested();
    // A restart follows a restore or an upgrade: a backup now would replace the day's file, which
    // may be the only copy of the data from before it.
    if (!restart)
        TBackup(*Database).AutoBackup(QDate::currentDate());
    Database->SetConnected(false);
    if (restart)
        QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    QApplication::quit();
}
