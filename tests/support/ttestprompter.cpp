/*
 * Installs itself as the current TPrompter when constructed and puts back the previous one when
 * destroyed, so instances nest. Every prompt is logged in Texts. Answers are taken from the front
 * of the scripted lists; when a list is empty the answer is DefaultAnswer, Cancel, or a refused
 * input box.
 */
#include "support/ttestprompter.h"

TTestPrompter::TTestPrompter() : m_previous(TPrompter::SetCurrent(this)) {}

TTestPrompter::~TTestPrompter()
{
    TPrompter::SetCurrent(m_previous);
}

void TTestPrompter::Information(const QString &text)
{
    Texts.append(text);
    QString info = text;
    // Example: "\r\nSaved\t" goes into Infos as "Saved".
    if (info.startsWith(QStringLiteral("\r\n")))
        info.remove(0, 2);
    if (info.endsWith(u'\t'))
        info.chop(1);
    Infos.append(info);
}

bool TTestPrompter::Warning(const QString &text)
{
    Texts.append(text);
    return NextAnswer();
}

bool TTestPrompter::Question(const QString &text)
{
    Texts.append(text);
    return NextAnswer();
}

TPrompter::TChoice TTestPrompter::YesNoCancel(const QString &text)
{
    Texts.append(text);
    return Choices.isEmpty() ? TChoice::Cancel : Choices.takeFirst();
}

bool TTestPrompter::Input(const QString &caption, const QString &prompt, QString &value)
{
    Texts.append(caption + QStringLiteral(": ") + prompt);
    // The preset is recorded even when no scripted input is left and the box is refused.
    Presets.append(value);
    if (Inputs.isEmpty())
        return false;
    value = Inputs.takeFirst();
    return true;
}

bool TTestPrompter::NextAnswer()
{
    return Answers.isEmpty() ? DefaultAnswer : Answers.takeFirst();
}
