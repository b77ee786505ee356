#pragma once

#include "core/ui/tainfodlgfrm.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QTextEdit;

// "每日一贴": one usage tip at a time, chosen at random, and whether the tips open at start-up.
class TTipsFrm : public TAInfoDlgFrm
{
    Q_OBJECT

public:
    // Picks an index below `count`, every one with the same chance.
    using TRandom = std::function<int(int count)>;

    // Without a random source the program's own is used, which starts from the same seed at
    // every start.
    explicit TTipsFrm(QWidget *owner = nullptr, TRandom random = {});

    static QStringList Tips();
    // The dialog, modal.
    static void Execute(QWidget *owner);

    // The tip shown now, without the line breaks before it.
    QString CurrentTip() const;
    QCheckBox *StartupBox() const { return m_startup; }
    QPushButton *PriorButton() const { return m_prior; }
    QPushButton *NextButton() const { return m_next; }

private:
    void ShowRandomTip();

    TRandom m_random;
    QStringList m_tips;
    QTextEdit *m_tip;
    QCheckBox *m_startup;
    QPushButton *m_prior;
    QPushButton *m_next;
};
