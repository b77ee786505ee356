#pragma once

#include <QString>

// Every message box and question of the system goes through the one prompter set at start-up,
// so business logic never shows a window and tests read the exact texts.
class TPrompter
{
public:
    virtual ~TPrompter() = default;

    // An information box with an OK button; the text is shown as given.
    virtual void Information(const QString &text) = 0;
    // A warning box with OK and Cancel; true for OK.
    virtual bool Warning(const QString &text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool Question(const QString &text) = 0;
    enum class TChoice { Yes, No, Cancel };
    // A question with Yes, No and Cancel.
    virtual TChoice YesNoCancel(const QString &text) = 0;
    // An input box; false when cancelled, otherwise `value` holds the answer.
    virtual bool Input(const QString &caption, const QString &prompt, QString &value) = 0;

    static TPrompter *Current();
    // Installs a prompter and returns the one it replaces; the caller keeps ownership.
    static TPrompter *SetCurrent(TPrompter *prompter);
};

// The information message every notice of the system uses: "\r\n", the text and "\t".
void ShowInfo(const QString &text);

// "\r您确定要删除 %s 吗?\t\t" with `what`, or "当前记录" when it is empty; true for OK.
bool ConfirmDelete(const QString &what = QString());
