#pragma once

#include "core/eerror.h"

// A spreadsheet file the import cannot read. The message names the file and says what is wrong,
// so the operator knows which file to fix before trying again.
class EWorkbookError : public EError
{
public:
    EWorkbookError(const QString &path, const QString &reason);

    // Damaged, cut short, or some other kind of file under a spreadsheet's name.
    static EWorkbookError Broken(const QString &path);
    // Saved with a password to open: its cells are encrypted.
    static EWorkbookError Encrypted(const QString &path);
};
