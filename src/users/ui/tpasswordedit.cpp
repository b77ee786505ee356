#include "users/ui/tpasswordedit.h"

TPasswordEdit::TPasswordEdit(QWidget *parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    // The styles' own mask is a dot; the system's boxes show asterisks.
    setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}
