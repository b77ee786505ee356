/*
 * Builds the dialog shown when the database connection fails. It has a drawn picture and notes on
 * top, then a provider combo box whose index picks one page of parameter fields from a stack, then
 * OK and Cancel. The fields are filled from m_configer when the dialog is built. Confirm checks
 * both port fields, copies every field back into m_configer, saves, and accepts only after the
 * save succeeds. ConnectDatabase gives the configer a callback that runs this dialog modally and
 * reports whether it was accepted.
 */
#include "core/ui/tdbconfigfrm.h"

#include "core/eerror.h"
#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ui/tzrcombobox.h"
#include "core/ui/tzredit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A database drum with a red cross: the connection could not be made.
QPixmap DisconnectedPicture()
{
    // A 56×56 transparent pixmap with a drum on the left and a red badge overlapping the drum's
    // lower right.
    QPixmap picture(56, 56);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The drum's sides start 5 pixels below the top and end 5 pixels above the bottom of the 34×34
    // box, where the 10-pixel-tall rim ellipses meet them.
    const QRectF body(6, 10, 34, 34);
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0, QColor(70, 110, 170));
    shade.setColorAt(0.5, QColor(140, 180, 230));
    shade.setColorAt(1, QColor(50, 85, 140));
    QPainterPath drum;
    drum.moveTo(body.left(), body.top() + 5);
    drum.lineTo(body.left(), body.bottom() - 5);
    // QPainterPath::arcTo takes degrees. From 180 a 180-degree sweep traces the lower half of the
    // bottom rim; the second arc, from 0, traces the upper half of the top rim, which closes the
    // outline.
    drum.arcTo(QRectF(body.left(), body.bottom() - 10, body.width(), 10), 180, 180);
    drum.lineTo(body.right(), body.top() + 5);
    drum.arcTo(QRectF(body.left(), body.top(), body.width(), 10), 0, 180);
    painter.setPen(QPen(QColor(40, 60, 100), 1.2));
    painter.setBrush(shade);
    painter.drawPath(drum);
    painter.setBrush(QColor(170, 205, 240));
    // The top face is painted over the path's upper arc with a lighter fill, so the drum reads as
    // open at the top.
    painter.drawEllipse(QRectF(body.left(), body.top(), body.width(), 10));
    painter.setBrush(Qt::NoBrush);
    // Two lower half arcs mark rings across the drum. QPainter::drawArc, unlike arcTo, takes
    // sixteenths of a degree, hence the ×16.
    for (const qreal y : {body.top() + 14, body.top() + 24})
        painter.drawArc(QRectF(body.left(), y - 5, body.width(), 10), 180 * 16, 180 * 16);

    // The badge circle spans 30 to 54 on both axes, so it covers the drum's lower right corner.
    const QRectF badge(30, 30, 24, 24);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(210, 40, 40));
    painter.drawEllipse(badge);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // Two diagonals 10 pixels across with round ends form the cross through the badge centre.
    painter.drawLine(badge.center() + QPointF(-5, -5), badge.center() + QPointF(5, 5));
    painter.drawLine(badge.center() + QPointF(5, -5), badge.center() + QPointF(-5, 5));
    return picture;
}

} // namespace

TDBConfigFrm::TDBConfigFrm(QWidget *parent) : TBaseDlgFrm(parent, CentreOnOwner)
{
    // The title is empty, the dialog is modal, and the title bar shows no context-help button.
    setWindowTitle(QString());
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *picture = new QLabel(this);
    picture->setPixmap(DisconnectedPicture());
    picture->setAlignment(Qt::AlignTop);
    // Four note lines, one label each, are stacked to the right of the picture.
    auto *notes = new QVBoxLayout;
    for (const QString &text : {QStringLiteral("注意，程序无法正常连接到指定的数据库。"),
                                QStringLiteral("1.单机版用户，请检查数据库文件是否存在或者已被破坏；"),
                                QStringLiteral("2.网络版用户，请检查网络是否畅通以及数据库服务器是否启动。"),
                                QStringLiteral("另外，请检查以下连接参数是否正确：")})
        notes->addWidget(new QLabel(text, this));
    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    // The notes take the spare width; the picture keeps its own size.
    top->addLayout(notes, 1);

    m_provider = new TzrComboBox(this);
    m_provider->setObjectName(QStringLiteral("cbProvider"));
    // The item order must match the order of the pages added below, because the combo index is
    // used directly as the page index. Confirm likewise passes TDBConfiger's SqlServer and
    // PostgreSql values as page numbers.
    m_provider->addItems({QStringLiteral("Microsoft OLE DB Provider for Sql Server"),
                          QStringLiteral("Microsoft Jet 4.0 OLE DB Provider"),
                          QStringLiteral("Lanhe Dip Provider for Sql Server"), QStringLiteral("PostgreSQL")});
    auto *providerRow = new QHBoxLayout;
    providerRow->addWidget(new QLabel(QStringLiteral("提供者"), this));
    providerRow->addWidget(m_provider, 1);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pcParams"));
    m_pages->addWidget(CreateSqlServerPage());
    m_pages->addWidget(CreateJetPage());
    m_pages->addWidget(CreateDipPage());
    m_pages->addWidget(CreatePostgresPage());
    auto *params = new QGroupBox(QStringLiteral("参数"), this);
    auto *paramsLayout = new QVBoxLayout(params);
    paramsLayout->addWidget(m_pages);
    // Changing the provider changes the page. ReadPort relies on this to show the page of a bad
    // port field.
    connect(m_provider, &QComboBox::currentIndexChanged, m_pages, &QStackedWidget::setCurrentIndex);

    // OK and Ctrl+Enter run Confirm rather than accept, so an invalid port or a failed save keeps
    // the dialog open.
    QPushButton *ok = AddButton(QStringLiteral("确定(&Y)"), [this] { Confirm(); });
    ok->setObjectName(QStringLiteral("btnOk"));
    SetOkButton(ok);
    AddButton(QStringLiteral("取消"), [this] { reject(); })->setObjectName(QStringLiteral("btnCancel"));

    // The dialog's own controls go into the base's body area with no extra margin.
    auto *body = new QVBoxLayout(Body());
    body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(top);
    body->addLayout(providerRow);
    body->addWidget(params);
    // The dialog is sized to its contents' size hint and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Loading comes last because LoadFields writes to widgets on all four pages.
    LoadFields();
}

// Edits are created with the dialog as parent; adding them to a page's form layout reparents them
// to that page.
TzrEdit *TDBConfigFrm::AddEdit(const QString &name, const QString &text, bool secret)
{
    auto *edit = new TzrEdit(this);
    edit->setText(text);
    edit->setObjectName(name);
    edit->setMinimumWidth(260);
    edit->SetPasswordMode(secret);
    return edit;
}

QWidget *TDBConfigFrm::CreateSqlServerPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_mssqlServer = AddEdit(QStringLiteral("edMssqlServer"), QString());
    // This default applies only until LoadFields writes the configured port.
    m_mssqlPort = AddEdit(QStringLiteral("edMssqlPort"), QStringLiteral("1433"));
    m_mssqlPort->SetEditType(etInteger);
    m_mssqlDb = AddEdit(QStringLiteral("edMssqlDb"), QString());
    m_mssqlUser = AddEdit(QStringLiteral("edMssqlUser"), QString());
    m_mssqlPw = AddEdit(QStringLiteral("edMssqlPw"), QString(), true);
    m_smart = new QCheckBox(QStringLiteral("采用智能连接"), page);
    m_smart->setObjectName(QStringLiteral("chkSmart"));
    form->addRow(QStringLiteral("服务器"), m_mssqlServer);
    form->addRow(QStringLiteral("端口"), m_mssqlPort);
    form->addRow(QStringLiteral("数据库名"), m_mssqlDb);
    form->addRow(QStringLiteral("登陆名"), m_mssqlUser);
    form->addRow(QStringLiteral("密 码"), m_mssqlPw);
    // With an empty label, the check box sits in the field column, lined up with the edits.
    form->addRow(QString(), m_smart);
    return page;
}

QWidget *TDBConfigFrm::CreateJetPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_defaultCon = new QCheckBox(QStringLiteral("使用默认连接"), page);
    m_defaultCon->setObjectName(QStringLiteral("chkDefaultCon"));
    // Toggling the check box enables or disables the database-file fields right away.
    connect(m_defaultCon, &QCheckBox::toggled, this, &TDBConfigFrm::UpdateJetFields);
    m_jetFile = AddEdit(QStringLiteral("edJetFile"), QString());
    m_jetBrowse = new QPushButton(QStringLiteral("..."), page);
    m_jetBrowse->setObjectName(QStringLiteral("btnJetFile"));
    // The browse button is just wide enough for its three dots plus 16 pixels.
    m_jetBrowse->setFixedWidth(m_jetBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    connect(m_jetBrowse, &QPushButton::clicked, this, &TDBConfigFrm::ChooseJetFile);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_jetFile, 1);
    fileRow->addWidget(m_jetBrowse);
    m_jetUser = AddEdit(QStringLiteral("edJetUser"), QString());
    m_jetPw = AddEdit(QStringLiteral("edJetPw"), QString(), true);
    form->addRow(QString(), m_defaultCon);
    form->addRow(QStringLiteral("数据库文件:"), fileRow);
    form->addRow(QStringLiteral("用户名:"), m_jetUser);
    form->addRow(QStringLiteral("密码:"), m_jetPw);
    return page;
}

QWidget *TDBConfigFrm::CreateDipPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_dipUrl = AddEdit(QStringLiteral("edDipUrl"), QString());
    m_dipUser = AddEdit(QStringLiteral("edDipUser"), QString());
    form->addRow(QStringLiteral("DIP地址"), m_dipUrl);
    form->addRow(QStringLiteral("DIP用户"), m_dipUser);
    return page;
}

QWidget *TDBConfigFrm::CreatePostgresPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_pgServer = AddEdit(QStringLiteral("edPgServer"), QString());
    m_pgPort = AddEdit(QStringLiteral("edPgPort"), QStringLiteral("5432"));
    m_pgPort->SetEditType(etInteger);
    m_pgDb = AddEdit(QStringLiteral("edPgDb"), QString());
    m_pgUser = AddEdit(QStringLiteral("edPgUser"), QString());
    m_pgPw = AddEdit(QStringLiteral("edPgPw"), QString(), true);
    form->addRow(QStringLiteral("服务器"), m_pgServer);
    form->addRow(QStringLiteral("端口"), m_pgPort);
    form->addRow(QStringLiteral("数据库名"), m_pgDb);
    form->addRow(QStringLiteral("登陆名"), m_pgUser);
    form->addRow(QStringLiteral("密 码"), m_pgPw);
    return page;
}

void TDBConfigFrm::LoadFields()
{
    m_mssqlServer->setText(m_configer.MssqlServer);
    // The configer holds ports as numbers and the fields hold them as text; Confirm converts them
    // back through ReadPort.
    m_mssqlPort->setText(QString::number(m_configer.MssqlPort));
    m_mssqlDb->setText(m_configer.MssqlDb);
    m_mssqlUser->setText(m_configer.MssqlUser);
    m_mssqlPw->setText(m_configer.MssqlPw);
    m_smart->setChecked(false);
    m_defaultCon->setChecked(m_configer.DefaultCon);
    m_jetFile->setText(m_configer.JetFile);
    m_jetUser->setText(m_configer.JetUser);
    m_jetPw->setText(m_configer.JetPw);
    m_dipUrl->setText(m_configer.DipUrl);
    m_dipUser->setText(m_configer.DipUser);
    m_pgServer->setText(m_configer.PgServer);
    m_pgPort->setText(QString::number(m_configer.PgPort));
    m_pgDb->setText(m_configer.PgDb);
    m_pgUser->setText(m_configer.PgUser);
    m_pgPw->setText(m_configer.PgPw);
    // A provider this program does not know shows the first page.
    const int provider = m_configer.ProviderIdx >= 0 && m_configer.ProviderIdx < m_provider->count() ? m_configer.ProviderIdx : 0;
    // The page is set directly as well, because setting the index the combo box already has emits
    // no change signal. For example, an index of 4 or −1 with four providers gives page 0.
    m_provider->setCurrentIndex(provider);
    m_pages->setCurrentIndex(provider);
    // Called directly because setChecked emits no toggled signal when the state does not change.
    UpdateJetFields();
}

void TDBConfigFrm::UpdateJetFields()
{
    // Checked means the default connection is used, so the file, browse button, user and password
    // are disabled.
    const bool own = !m_defaultCon->isChecked();
    for (QWidget *field : std::initializer_list<QWidget *>{m_jetFile, m_jetBrowse, m_jetUser, m_jetPw})
        field->setEnabled(own);
}

void TDBConfigFrm::ChooseJetFile()
{
    // The file dialog starts from the current field text; a cancelled choice returns empty and
    // leaves the field as it is.
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), m_jetFile->text(),
                                                        QStringLiteral("数据库文件 (*.mdb);;所有文件 (*)"));
    if (!chosen.isEmpty())
        m_jetFile->setText(QDir::toNativeSeparators(chosen));
}

bool TDBConfigFrm::ReadPort(TzrEdit *edit, int page, int &port)
{
    bool ok = false;
    // Surrounding spaces are trimmed first: " 1433 " gives 1433. Text such as "14 33" or an empty
    // field fails toInt, and "0" or "70000" fails the range check. On failure, `port` still holds
    // whatever toInt returned.
    port = edit->text().trimmed().toInt(&ok);
    if (ok && port >= 1 && port <= 65535)
        return true;
    // Switching the provider brings up the page holding the field before the field takes focus.
    m_provider->setCurrentIndex(page);
    // The message quotes the text as typed, before trimming.
    ShowInfo(QStringLiteral("端口\"%1\"无效,请输入 1 到 65535 之间的整数.").arg(edit->text()));
    edit->setFocus();
    edit->selectAll();
    return false;
}

void TDBConfigFrm::Confirm()
{
    int mssqlPort = 0;
    int pgPort = 0;
    // Both ports are checked, SQL Server first, whichever provider is chosen. A bad port on a page
    // that is not shown still blocks OK and brings that page up.
    if (!ReadPort(m_mssqlPort, TDBConfiger::SqlServer, mssqlPort) || !ReadPort(m_pgPort, TDBConfiger::PostgreSql, pgPort))
        return;
    // Every page's fields are stored, not only the chosen provider's, so the other providers'
    // settings are kept too.
    m_configer.ProviderIdx = m_provider->currentIndex();
    m_configer.MssqlServer = m_mssqlServer->text();
    m_configer.MssqlPort = mssqlPort;
    m_configer.MssqlDb = m_mssqlDb->text();
    m_configer.MssqlUser = m_mssqlUser->text();
    m_configer.MssqlPw = m_mssqlPw->text();
    m_configer.SmartConnection = m_smart->isChecked();
    m_configer.DefaultCon = m_defaultCon->isChecked();
    m_configer.JetFile = m_jetFile->text();
    m_configer.JetUser = m_jetUser->text();
    m_configer.JetPw = m_jetPw->text();
    m_configer.DipUrl = m_dipUrl->text();
    m_configer.DipUser = m_dipUser->text();
    m_configer.PgServer = m_pgServer->text();
    m_configer.PgPort = pgPort;
    m_configer.PgDb = m_pgDb->text();
    m_configer.PgUser = m_pgUser->text();
    m_configer.PgPw = m_pgPw->text();
    // If the save fails, the error is shown and the dialog stays open with the typed values.
    // m_configer already holds those values at that point.
    try {
        m_configer.SaveSettings();
    } catch (const EError &error) {
        ShowInfo(error.Message());
        return;
    }
    // The dialog ends with Accepted only after a successful save.
    accept();
}

bool ConnectDatabase(const TDatabaseFileMaker &maker)
{
    // The dialog is built once, reading the settings. The callback runs it modally each time
    // Connect calls it and returns true only when it ends Accepted.
    TDBConfigFrm dialog;
    return dialog.Configer().Connect(*Database, [&] { return dialog.exec() == QDialog::Accepted; }, maker);
}
