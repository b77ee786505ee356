/*
 * Shows one of two pages over an upgrade row set loaded at construction. The run page lists
 * versions in a combo box, and OK runs the chosen script through TUpgradeRunner in upgrade mode.
 * Three double-clicks on the picture reveal a setup button that opens a second dialog on the edit
 * page. The edit page lists versions and keeps the bookmark of the row shown in the editor in
 * m_shownRow. It writes edited text back to that row (StoreScript) before a switch, add, rename,
 * test or save, and OK there saves every row. After an accepted edit the run page reloads its own
 * set and keeps its selection.
 */
#include "schema/ui/tdbupgradefrm.h"

#include "core/tdatabase.h"
#include "core/tprompter.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "schema/tupgraderunner.h"
#include "schema/tupgradeset.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextDocument>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString VersionPrompt = QStringLiteral("版本代号 ");

} // namespace

// The scripts are loaded before either page lists them; the run page takes its fixed size only
// after the combo box is filled.
TDBUpgradeFrm::TDBUpgradeFrm(TDatabase &database, TPage page, QWidget *owner)
    : TADlgFrm(owner), m_database(database), m_page(page), m_scripts(new TUpgradeSet(this))
{
    setObjectName(QStringLiteral("DBUpgradeFrm"));
    HelpButton()->hide();
    m_scripts->OpenAll();

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    if (page == RunPage) {
        setWindowTitle(QStringLiteral("数据升级"));
        layout->addWidget(CreateRunPage());
        m_setup = TBaseDlgFrm::AddButton(QStringLiteral("设置"), [this] { OpenEditor(); });
        m_setup->setObjectName(QStringLiteral("btnSetup"));
        m_setup->hide();
        ListVersions(QString());
        setFixedSize(sizeHint());
    } else {
        setWindowTitle(QStringLiteral("升级配置"));
        layout->addWidget(CreateEditPage());
        setSizeGripEnabled(true);
        ListVersions(QString());
    }
    UpdateCommands();
}

TDBUpgradeFrm::~TDBUpgradeFrm() = default;

// m_upgraded is set only after a successful upgrade, and is read once exec has returned.
bool TDBUpgradeFrm::Execute(TDatabase &database, QWidget *owner)
{
    TDBUpgradeFrm dialog(database, RunPage, owner);
    dialog.exec();
    return dialog.Upgraded();
}

QWidget *TDBUpgradeFrm::CreateRunPage()
{
    auto *page = new QWidget(Body());
    page->setObjectName(QStringLiteral("pageUpgrade"));
    m_picture = new QLabel(page);
    m_picture->setObjectName(QStringLiteral("imgUpgrade"));
    m_picture->setPixmap(TIcons::Icon(QStringLiteral("upgrade")).pixmap(48, 48));
    m_picture->installEventFilter(this);
    m_versionBox = new QComboBox(page);
    m_versionBox->setObjectName(QStringLiteral("cbVersion"));
    m_versionBox->setMinimumWidth(220);
    m_progress = new QProgressBar(page);
    m_progress->setObjectName(QStringLiteral("pbUpgrade"));
    m_progress->setTextVisible(false);
    auto *warning = new QLabel(QStringLiteral("注意！数据升级将会删除当前的数据。"), page);
    warning->setStyleSheet(QStringLiteral("color:#c0392b;"));

    auto *choice = new QVBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("请选择原版本："), page));
    choice->addWidget(m_versionBox);
    auto *top = new QHBoxLayout;
    top->addWidget(m_picture, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(choice, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_progress);
    layout->addWidget(warning);

    // OK follows whether a version is chosen.
    connect(m_versionBox, &QComboBox::currentIndexChanged, this, [this] { UpdateCommands(); });
    return page;
}

QWidget *TDBUpgradeFrm::CreateEditPage()
{
    auto *page = new QWidget(Body());
    page->setObjectName(QStringLiteral("pageEdit"));
    m_versionList = new QListWidget(page);
    m_versionList->setObjectName(QStringLiteral("lbVersions"));
    m_editor = new QPlainTextEdit(page);
    m_editor->setObjectName(QStringLiteral("mmSqlText"));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Statements line up in a fixed-width font.
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The filter stores the script whenever the editor loses focus.
    m_editor->installEventFilter(this);

    // Each command becomes both a button and a context-menu action on the list, both running the
    // same member through TCommandRunner. The actions are added in button order, which
    // UpdateCommands relies on.
    auto command = [this](const QString &text, const QString &name, void (TDBUpgradeFrm::*slot)()) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        TCommandRunner::Connect(button, &QPushButton::clicked, this, [this, slot] { (this->*slot)(); });
        auto *action = new QAction(text, m_versionList);
        TCommandRunner::Connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        m_versionList->addAction(action);
        return button;
    };
    m_add = command(QStringLiteral("新增"), QStringLiteral("btnAdd"), &TDBUpgradeFrm::AddVersion);
    m_rename = command(QStringLiteral("重命名"), QStringLiteral("btnRename"), &TDBUpgradeFrm::RenameVersion);
    m_delete = command(QStringLiteral("删除"), QStringLiteral("btnDelete"), &TDBUpgradeFrm::DeleteVersion);
    m_test = command(QStringLiteral("测试"), QStringLiteral("btnTest"), &TDBUpgradeFrm::TestScript);
    m_versionList->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *commands = new QGridLayout;
    commands->addWidget(m_add, 0, 0);
    commands->addWidget(m_rename, 0, 1);
    commands->addWidget(m_delete, 1, 0);
    commands->addWidget(m_test, 1, 1);
    auto *leftColumn = new QWidget(page);
    leftColumn->setFixedWidth(230);
    auto *left = new QVBoxLayout(leftColumn);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(new QLabel(QStringLiteral("版本"), page));
    left->addWidget(m_versionList, 1);
    left->addLayout(commands);
    auto *right = new QVBoxLayout;
    right->addWidget(
        new QLabel(QStringLiteral("SQL脚本(Access第一行填文件名,SQL第一行填数据库名,//注释,msg:信息)"), page));
    right->addWidget(m_editor, 1);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(leftColumn);
    layout->addLayout(right, 1);

    // The edited text goes back to the row shown so far before the next one is shown; StoreScript
    // reads m_shownRow, which ShowScript replaces.
    connect(m_versionList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *current) {
        StoreScript();
        ShowScript(current);
    });
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { UpdateCommands(); });
    return page;
}

bool TDBUpgradeFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Because of short-circuiting, only double-clicks on the picture raise the count, and from the
    // third one on the setup button shows.
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick && ++m_pictureClicks >= 3)
        m_setup->show();
    if (watched == m_editor && event->type() == QEvent::FocusOut)
        StoreScript();
    return TADlgFrm::eventFilter(watched, event);
}

void TDBUpgradeFrm::ListVersions(const QString &selected)
{
    // The combo box holds labels in the set's Id order. A label that is not found selects nothing
    // (findText gives -1), which disables OK.
    if (m_page == RunPage) {
        m_versionBox->clear();
        for (m_scripts->First(); !m_scripts->Eof(); m_scripts->Next())
            m_versionBox->addItem(m_scripts->VersionFld()->AsString());
        m_versionBox->setCurrentIndex(m_versionBox->findText(selected));
        return;
    }
    // This is reset first, because clearing the list emits currentItemChanged; with -1,
    // StoreScript writes nothing into any row.
    m_shownRow = -1;
    m_versionList->clear();
    QListWidgetItem *current = nullptr;
    for (m_scripts->First(); !m_scripts->Eof(); m_scripts->Next()) {
        auto *item = new QListWidgetItem(m_scripts->VersionFld()->AsString(), m_versionList);
        // Each item keeps its row's bookmark, the key that ShowScript and StoreScript go back to.
        item->setData(Qt::UserRole, m_scripts->Bookmark());
        // An empty selection picks the first item; otherwise the first item with exactly that
        // label is picked, or none.
        if (!current && (selected.isEmpty() || item->text() == selected))
            current = item;
    }
    m_versionList->setCurrentItem(current);
    // This is also called directly, since setCurrentItem emits nothing when the current item does
    // not change, such as from none to none.
    ShowScript(current);
}

void TDBUpgradeFrm::SelectVersion(const QString &version)
{
    if (m_page == RunPage) {
        m_versionBox->setCurrentIndex(m_versionBox->findText(version));
        return;
    }
    // On an exact match only; with no match, the item that ListVersions chose stays current.
    const QList<QListWidgetItem *> found = m_versionList->findItems(version, Qt::MatchExactly);
    if (!found.isEmpty())
        m_versionList->setCurrentItem(found.first());
}

void TDBUpgradeFrm::ShowScript(QListWidgetItem *item)
{
    // -1 when there is no item or its bookmark cannot be reached; that empties the editor and
    // disables the row commands.
    m_shownRow = item && m_scripts->GotoBookmark(item->data(Qt::UserRole).toInt()) ? m_scripts->Bookmark() : -1;
    m_editor->setPlainText(m_shownRow >= 0 ? m_scripts->SqlTextFld()->AsString() : QString());
    UpdateCommands();
}

void TDBUpgradeFrm::StoreScript()
{
    // Only an edited text goes back: the editor turns CR LF into LF, and merely looking at a
    // script must not rewrite it.
    if (m_page != EditPage || m_shownRow < 0 || !m_editor->document()->isModified() || !m_scripts->GotoBookmark(m_shownRow))
        return;
    // SetScript acts on the set's current row, which GotoBookmark has just made the shown one.
    m_scripts->SetScript(m_editor->toPlainText());
    m_editor->document()->setModified(false);
}

void TDBUpgradeFrm::UpdateCommands()
{
    if (m_page == RunPage) {
        OkButton()->setEnabled(m_versionBox->currentIndex() >= 0);
        return;
    }
    const bool selected = m_shownRow >= 0;
    m_rename->setEnabled(selected);
    m_delete->setEnabled(selected);
    m_test->setEnabled(selected && !m_editor->toPlainText().isEmpty());
    m_editor->setReadOnly(!selected);
    m_editor->setEnabled(selected);
    // Action i mirrors button i because the command helper added them in this order; Add is never
    // disabled here.
    const QList<QAction *> actions = m_versionList->actions();
    const QList<QPushButton *> buttons = {m_add, m_rename, m_delete, m_test};
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setEnabled(buttons[i]->isEnabled());
}

// OK on either page; the dialog closes only when Upgrade or Save succeeds and calls the base
// accept.
void TDBUpgradeFrm::accept()
{
    if (m_page == RunPage)
        Upgrade();
    else
        Save();
}

void TDBUpgradeFrm::Upgrade()
{
    const QString version = m_versionBox->currentText();
    if (m_versionBox->currentIndex() < 0 || version.isEmpty()) {
        ShowInfo(QStringLiteral("必须选择升级方式"));
        return;
    }
    // Locate makes the version's row current, so the script read below is that row's.
    if (!m_scripts->Locate(QStringLiteral("Version"), version)) {
        ShowInfo(QStringLiteral("没有定位到该版本记录"));
        return;
    }
    TUpgradeRunner runner(m_database);
    // The runner passes the maximum with every position, so each call sets both.
    runner.SetProgress([this](int position, int maximum) {
        m_progress->setMaximum(maximum);
        m_progress->setValue(position);
    });
    // No wait cursor: the script's "msg:" and "cnf:" lines talk to the operator.
    if (!runner.RunScript(m_scripts->SqlTextFld()->AsString(), TUpgradeRunner::Upgrade))
        return;
    m_upgraded = true;
    TPrompter::Current()->Information(QStringLiteral("\r\n恭喜! 数据库升级成功,软件将重新启动!"));
    TADlgFrm::accept();
}

void TDBUpgradeFrm::OpenEditor()
{
    // The editor works on its own row set. After it saves, this page reopens its set and relists,
    // keeping the chosen label if it still exists.
    TDBUpgradeFrm editor(m_database, EditPage, this);
    editor.SelectVersion(m_versionBox->currentText());
    editor.setWindowState(Qt::WindowMaximized);
    if (editor.exec() != QDialog::Accepted)
        return;
    const QString selected = m_versionBox->currentText();
    m_scripts->OpenAll();
    ListVersions(selected);
    UpdateCommands();
}

void TDBUpgradeFrm::Save()
{
    // Text still unstored in the editor reaches the set first; a failing SaveRows keeps the dialog
    // open.
    StoreScript();
    if (!m_scripts->SaveRows())
        return;
    ShowInfo(QStringLiteral("保存成功"));
    TADlgFrm::accept();
}

void TDBUpgradeFrm::AddVersion()
{
    QString version;
    if (!TPrompter::Current()->Input(QStringLiteral("新增"), VersionPrompt, version))
        return;
    if (version.trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("版本代号不能为空."));
        return;
    }
    // The edited text goes to its own row before the set appends the new one.
    StoreScript();
    m_scripts->AddVersion(version);
    auto *item = new QListWidgetItem(version, m_versionList);
    item->setData(Qt::UserRole, m_scripts->Bookmark());
    // Making the new item current emits currentItemChanged, which shows the new row's empty
    // script.
    m_versionList->setCurrentItem(item);
}

void TDBUpgradeFrm::RenameVersion()
{
    QListWidgetItem *item = m_versionList->currentItem();
    if (!item || m_shownRow < 0)
        return;
    QString version = item->text();
    if (!TPrompter::Current()->Input(QStringLiteral("重命名"), VersionPrompt, version))
        return;
    if (version.trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("版本代号不能为空."));
        return;
    }
    StoreScript();
    // The set's current row may have moved, so it is moved back to the shown row before the label
    // changes.
    m_scripts->GotoBookmark(m_shownRow);
    m_scripts->RenameVersion(version);
    item->setText(version);
}

void TDBUpgradeFrm::DeleteVersion()
{
    QListWidgetItem *item = m_versionList->currentItem();
    if (!item || m_shownRow < 0)
        return;
    // The shown row is made current so that MarkDeleted marks that row and not another.
    m_scripts->GotoBookmark(m_shownRow);
    m_scripts->MarkDeleted();
    // The row is gone from the set's view, so nothing is written back into it.
    m_shownRow = -1;
    delete item;
    // Shows whichever item the list made current after the deletion, or empties the editor when
    // none is left.
    ShowScript(m_versionList->currentItem());
}

void TDBUpgradeFrm::TestScript()
{
    // Storing first makes the set hold the text being tested; test mode takes no backup, skips the
    // schema check and commits nothing.
    StoreScript();
    TUpgradeRunner runner(m_database);
    if (runner.RunScript(m_editor->toPlainText(), TUpgradeRunner::Test))
        TPrompter::Current()->Information(QStringLiteral("\r\nOK! 测试成功!!!"));
}
