/*
 * Shows a choice between clearing only documents or all data including the master data. accept
 * checks the choice, asks for confirmation, and runs the clear under a wait cursor. A database
 * error stops it with the integrity message and keeps the dialog open.
 */
#include "documents/ui/tcleardatafrm.h"

#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "core/tprompter.h"
#include "core/ui/ticons.h"
#include "core/ui/twaitcursor.h"
#include "documents/tcleardata.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A grey word-wrapped note, placed in column 1 so it sits indented under its radio button.
QLabel *Explanation(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #555555;"));
    return label;
}

} // namespace

TClearDataFrm::TClearDataFrm(TDatabase &database, QWidget *owner)
    : TADlgFrm(owner),
      m_database(database),
      m_businessOnly(new QRadioButton(QStringLiteral("仅业务数据，指各类单据，包括："), Body())),
      m_everything(new QRadioButton(QStringLiteral("所有数据，包括基础资料部份"), Body()))
{
    setObjectName(QStringLiteral("ClearDataFrm"));
    setWindowTitle(QStringLiteral("数据清理"));
    m_businessOnly->setObjectName(QStringLiteral("rbBusinessOnly"));
    m_everything->setObjectName(QStringLiteral("rbEverything"));

    auto *picture = new QLabel(Body());
    picture->setPixmap(TIcons::Icon(QStringLiteral("cleardata")).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);

    auto *warning = new QLabel(QStringLiteral("警告：数据清除之后将不可恢复！"), Body());
    warning->setObjectName(QStringLiteral("lbWarning"));
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    auto *choices = new QGridLayout;
    choices->setColumnMinimumWidth(0, 20);
    choices->addWidget(new QLabel(QStringLiteral("请选择清除范围:"), Body()), 0, 0, 1, 2);
    choices->addWidget(m_businessOnly, 1, 0, 1, 2);
    choices->addWidget(Explanation(QStringLiteral("投产计划，原料入库、领料出库、成品入库等"), Body()), 2, 1);
    choices->addWidget(m_everything, 3, 0, 1, 2);
    choices->addWidget(Explanation(QStringLiteral("除以上的各类单据外，还包括清除所有的基础资料数据，初次使用时可选用此项来初始化"), Body()),
                       4, 1);
    choices->addWidget(warning, 5, 0, 1, 2);
    choices->setColumnStretch(1, 1);

    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    layout->addLayout(choices, 1);
    setMinimumWidth(460);
}

// Modal and stack-owned: the dialog is destroyed when exec returns.
void TClearDataFrm::Execute(TDatabase &database, QWidget *owner)
{
    TClearDataFrm dialog(database, owner);
    dialog.exec();
}

void TClearDataFrm::accept()
{
    // Neither button starts out checked, so an untouched dialog always stops here.
    if (!m_businessOnly->isChecked() && !m_everything->isChecked()) {
        ShowInfo(QStringLiteral("必须选择要清除的数据范围!"));
        return;
    }
    if (!ConfirmDelete(QStringLiteral("所选中的数据")))
        return;
    try {
        const TWaitCursor wait;
        // The everything button wins the choice; otherwise only the business documents are
        // cleared.
        TClearData(m_database).Clear(m_everything->isChecked() ? TClearData::Everything : TClearData::BusinessOnly);
    } catch (const EDatabaseError &error) {
        m_database.ShowIntegrityError(error.Message());
        return;
    }
    // Only a successful clear reaches the base accept, which closes the dialog.
    TADlgFrm::accept();
}
