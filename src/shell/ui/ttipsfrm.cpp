/*
 * Builds the daily-tip dialog inside the body and button row of TAInfoDlgFrm. It shows an icon, a
 * heading, a read-only box with one tip from the fixed list, and a start-up check box tied to
 * Settings. The prior and next buttons both just pick another tip through the random source. A
 * caller may supply its own source; otherwise a generator shared by every dialog is used.
 */
#include "shell/ui/ttipsfrm.h"

#include "core/tglobals.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "users/tkeyvalue2.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextEdit>

namespace {

// The generator is static, so each new dialog continues one sequence rather than restarting it;
// the result lies in [0, count).
int ProgramRandom(int count)
{
    // A fixed seed: the operator sees the tips in the same order at every start.
    static QRandomGenerator generator(120104);
    return int(generator.bounded(count));
}

} // namespace

// An empty function passed in is replaced by ProgramRandom.
TTipsFrm::TTipsFrm(QWidget *owner, TRandom random)
    : TAInfoDlgFrm(owner), m_random(random ? std::move(random) : TRandom(&ProgramRandom)), m_tip(new QTextEdit(Body())),
      m_startup(new QCheckBox(QStringLiteral("启动时显示每日一贴"), Body())),
      m_prior(new QPushButton(QStringLiteral("前一贴"), this)), m_next(new QPushButton(QStringLiteral("后一贴"), this))
{
    setObjectName(QStringLiteral("TipsFrm"));
    setWindowTitle(QStringLiteral("每日一贴"));
    auto *layout = new QGridLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *picture = new QLabel(Body());
    picture->setPixmap(TIcons::Icon(QStringLiteral("tips")).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(picture, 0, 0, 2, 1);
    auto *know = new QLabel(QStringLiteral("您知道吗？"), Body());
    QFont bold = know->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    know->setFont(bold);
    layout->addWidget(know, 0, 1);
    m_tip->setObjectName(QStringLiteral("mmTip"));
    m_tip->setReadOnly(true);
    layout->addWidget(m_tip, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    m_startup->setObjectName(QStringLiteral("cbStartup"));
    layout->addWidget(m_startup, 2, 0, 1, 2);

    // The two browsing buttons go at the start of the row, before "关闭" and "帮助".
    for (QPushButton *button : {m_next, m_prior}) {
        // The buttons do not become the default when focused, so Enter does not browse tips.
        button->setAutoDefault(false);
        ButtonRow()->insertWidget(1, button);
        // Both buttons draw a new random tip, so "prior" is not the previous one, and a draw may
        // repeat the tip already shown.
        TCommandRunner::Connect(button, &QPushButton::clicked, this, [this] { ShowRandomTip(); });
    }
    // setChecked does not emit clicked, so loading the setting does not write it straight back.
    m_startup->setChecked(Settings->DailyTipPrompt());
    TCommandRunner::Connect(m_startup, &QCheckBox::clicked, this,
                            [this] { Settings->SetDailyTipPrompt(m_startup->isChecked()); });
    m_tips = Tips();
    ShowRandomTip();
    resize(440, 260);
}

QStringList TTipsFrm::Tips()
{
    return {
        QStringLiteral("在所有录入和编辑界面中,敲回车可将焦点移到下一个框内"),
        QStringLiteral("在所有录入和编辑界面中,“Ctrl+回车”相当于按“确定”按纽"),
        QStringLiteral("在所有模式窗体中,按ESC键相当于按“取消”按纽退出该窗体"),
        QStringLiteral("双击列表中的某记录可自动弹出相应的编辑界面或其详情界面"),
        QStringLiteral("所有打印都是可以自定义的，请点开“打印设计”来操作"),
        QStringLiteral("数据都可以选择特定列来导出到文本文件、Excel、网页和CSV文件格式"),
        QStringLiteral("在所有窗体上按F1键可打开相应的帮助"),
    };
}

void TTipsFrm::Execute(QWidget *owner)
{
    TTipsFrm dialog(owner);
    dialog.exec();
}

QString TTipsFrm::CurrentTip() const
{
    return m_tip->toPlainText().trimmed();
}

void TTipsFrm::ShowRandomTip()
{
    // The two line breaks push the tip down in the box, and CurrentTip trims them off. value()
    // yields an empty text for an index outside the list.
    m_tip->setPlainText(QStringLiteral("\n\n") + m_tips.value(m_random(int(m_tips.size()))));
}
