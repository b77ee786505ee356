/*
 * Builds and runs the login dialog, which checks a login name and password before the main window
 * opens. The constructor fills the name box with the known login names and pre-types the last one
 * used, falling back to "sa", with focus in the password box. `LogIn` builds a dialog on the
 * stack, centres it and runs it modally. The overridden `accept` passes the typed pair to the
 * `TLogin` member and closes only when that check succeeds.
 */
#include "users/ui/tloginfrm.h"

#include "core/tglobals.h"
#include "core/ui/tzrcombobox.h"
#include "core/ui/tzredit.h"
#include "users/toperatorset.h"
#include "users/ui/toperatoricon.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TLoginFrm::TLoginFrm(QWidget *owner)
    : TADlgFrm(owner), m_userId(new TzrComboBox(Body())), m_passwd(new TzrEdit(Body()))
{
    setObjectName(QStringLiteral("LoginFrm"));
    setWindowTitle(QStringLiteral("登陆"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_userId->setObjectName(QStringLiteral("cbUserId"));
    m_passwd->setObjectName(QStringLiteral("edPasswd"));
    m_passwd->SetPasswordMode(true);
    // Enter in the password box logs in (below) rather than moving on.
    m_passwd->SetTabOnEnter(false);

    auto *picture = new QLabel(Body());
    picture->setPixmap(TOperatorIcon::Pixmap());
    auto *title = new QLabel(AppTitle, Body());
    title->setObjectName(QStringLiteral("lbTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    title->setFont(titleFont);
    auto *prompt = new QLabel(QStringLiteral("请输入您的用户名和密码:"), Body());
    auto *header = new QGridLayout;
    header->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    header->addWidget(title, 0, 1);
    header->addWidget(prompt, 1, 1);
    header->setColumnStretch(1, 1);

    m_userId->setEditable(true);
    // Typing a name in the editable box does not add it to the list, which shows only the names
    // the operator set returned.
    m_userId->setInsertPolicy(QComboBox::NoInsert);
    // A temporary operator set is used only to list the existing login names.
    m_userId->addItems(TOperatorSet().LoginIds());
    const QString lastLoginId = TLogin::ReadLastLoginId();
    m_userId->setEditText(lastLoginId.isEmpty() ? QStringLiteral("sa") : lastLoginId);

    auto *userLabel = new QLabel(QStringLiteral("用户名(&U)"), Body());
    userLabel->setBuddy(m_userId);
    auto *passwdLabel = new QLabel(QStringLiteral("密码(&P)"), Body());
    passwdLabel->setBuddy(m_passwd);
    auto *fields = new QFormLayout;
    fields->addRow(userLabel, m_userId);
    fields->addRow(passwdLabel, m_passwd);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addSpacing(8);
    layout->addLayout(fields);

    // Tab order forms one cycle: password, OK, Cancel, Help, then back to the login name.
    setTabOrder(m_passwd, OkButton());
    setTabOrder(OkButton(), CancelButton());
    setTabOrder(CancelButton(), HelpButton());
    setTabOrder(HelpButton(), m_userId);
    m_passwd->setFocus();
    // The dialog's buttons are no default buttons (Enter moves between controls), so Enter in
    // the password box presses OK itself.
    connect(m_passwd, &QLineEdit::returnPressed, OkButton(), &QPushButton::click);
}

bool TLoginFrm::LogIn(QWidget *owner)
{
    TLoginFrm dialog(owner);
    // At start-up the main window is still hidden, so the dialog goes by the screen, not by it;
    // a position set before showing is kept.
    dialog.adjustSize();
    // Without an owner the primary screen is used; if there is no screen at all, the dialog is not
    // moved and the window system places it.
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    return dialog.exec() == QDialog::Accepted;
}

void TLoginFrm::accept()
{
    // Only a successful check reaches the base `accept`, which closes the dialog with Accepted;
    // any other result leaves the dialog open.
    if (m_login.Check(m_userId->currentText(), m_passwd->text())) {
        TADlgFrm::accept();
        return;
    }
    // The password stays in the box but is selected, so the next keystroke replaces it.
    m_passwd->setFocus();
    m_passwd->selectAll();
}
