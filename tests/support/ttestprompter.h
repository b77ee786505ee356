#pragma once

#include "core/tprompter.h"

#include <QList>
#include <QStringList>

// Records every text the system shows and answers its questions from a script; an unscripted
// question is answered with `DefaultAnswer`.
class TTestPrompter : public TPrompter
{
public:
    TTestPrompter();
    ~TTestPrompter() override;

    void Information(const QString &text) override;
    bool Warning(const QString &text) override;
    bool Question(const QString &text) override;
    TChoice YesNoCancel(const QString &text) override;
    bool Input(const QString &caption, const QString &prompt, QString &value) override;

    // Every text shown, in order, as the prompter received it.
    QStringList Texts;
    // The information texts without the "\r\n" and "\t" that ShowInfo adds.
    QStringList Infos;
    QList<bool> Answers;
    QStringList Inputs;
    // The value each input box was opened with.
    QStringList Presets;
    bool DefaultAnswer = true;
    // The answers of the three-way questions; unscripted ones are Cancel.
    QList<TChoice> Choices;

    QString LastInfo() const { return Infos.isEmpty() ? QString() : Infos.last(); }

private:
    bool NextAnswer();
    TPrompter *m_previous;
};
