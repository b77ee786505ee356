#include "core/ui/tbasedlgfrm.h"

#include "core/ui/tcommandrunner.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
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

bool TBaseDlgFrm::KeyPreview(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries the keypad modifier besides Ctrl.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && m_okButton) {
        // A disabled or hidden OK (a read-only dialog) is not pressed by its key either.
        if (m_okButton->isEnabled() && m_okButton->isVisible()) {
            // As with the mouse, the focus leaves the box first, so a cell being edited in a
            // list commits its text before the dialog reads it.
            m_okButton->setFocus(Qt::OtherFocusReason);
            m_okButton->click();
        }
        return true;
    }
    // The input controls move on by themselves; a check box between them would otherwise be a
    // dead end for Enter.
    QWidget *focus = focusWidget();
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    if (enter && plain && (qobject_cast<QCheckBox *>(focus) || qobject_cast<QRadioButton *>(focus)) &&
        m_body->isAncestorOf(focus)) {
        focusNextPrevChild(!event->modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    return TFormBase::KeyPreview(event);
}
