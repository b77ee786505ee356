/*
 * Answers prompter calls with modal Qt message and input boxes, each owned by the active modal
 * widget or the active window. Captions are AppTitle, and line breaks are normalised by
 * DisplayText.
 */
#include "core/ui/tqtprompter.h"

#include "core/tglobals.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// A modal dialog comes first, so the box stacks above it; with no active window the result is null
// and the box is top-level.
QWidget *Owner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, AppTitle, TQtPrompter::DisplayText(text), buttons, Owner());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void TQtPrompter::Information(const QString &text)
{
    Ask(QMessageBox::Information, text, QMessageBox::Ok);
}

bool TQtPrompter::Warning(const QString &text)
{
    return Ask(QMessageBox::Warning, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool TQtPrompter::Question(const QString &text)
{
    return Ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

TPrompter::TChoice TQtPrompter::YesNoCancel(const QString &text)
{
    // Any other result counts as Cancel.
    switch (Ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return TChoice::Yes;
    case QMessageBox::No:
        return TChoice::No;
    default:
        return TChoice::Cancel;
    }
}

bool TQtPrompter::Input(const QString &caption, const QString &prompt, QString &value)
{
    bool ok = false;
    // An empty caption falls back to AppTitle. value seeds the field and is overwritten only when
    // the operator confirms.
    const QString answer = QInputDialog::getText(Owner(), caption.isEmpty() ? AppTitle : caption, DisplayText(prompt), QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

QString TQtPrompter::DisplayText(const QString &text)
{
    QString shown = text;
    // "\r\n" is replaced first; otherwise "a\r\nb" would become "a\n\nb", two breaks instead of
    // one.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}
