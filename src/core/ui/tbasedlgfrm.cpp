#include "core/ui/tbasedlgfrm.h"

#include "core/ui/tcommandrunner.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TBaseDlgFrm::TBaseDlgFrm(QWidget *owner, TPlacement placement)
    : QDialog(owner), TFormBase(this, placement), m_body(new QWidget(this)), m_buttons(new QHBoxLayout)
{
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_body, 1);
    layout->addWidget(line);
    layout->addLayout(m_buttons);
    m_buttons->addStretch();
}

QPushButton *TBaseDlgFrm::AddButton(const QString &text, std::function<void()> command)
{
    auto *button = new QPushButton(text, this);
    // Enter belongs to the controls (it moves to the next one); only a click or the button's
    // own key ends a dialog.
    button->setAutoDefault(false);
    m_buttons->addWidget(button);
    TCommandRunner::Connect(button, &QPushButton::clicked, this, std::move(command));
    return button;
}
