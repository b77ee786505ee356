#pragma once

#include "core/tprompter.h"

// The prompter of the running program: message boxes and input boxes over the active window,
// captioned with the application title. Their buttons speak Chinese once Qt's translation is
// loaded at start-up.
class TQtPrompter : public TPrompter
{
public:
    void Information(const QString &text) override;
    bool Warning(const QString &text) override;
    bool Question(const QString &text) override;
    TChoice YesNoCancel(const QString &text) override;
    bool Input(const QString &caption, const QString &prompt, QString &value) override;

    // The system's texts break lines with "\r" or "\r\n", as Windows message boxes did.
    static QString DisplayText(const QString &text);
};
