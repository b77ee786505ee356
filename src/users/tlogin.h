#pragma once

#include "users/toperator.h"

#include <QString>

// The check behind the login dialog, with its own operator used only for what was typed. The
// name of the last successful login is remembered in section Login of cfg.ini.
class TLogin
{
public:
    // Empty when cfg.ini, its section or its key is missing.
    static QString ReadLastLoginId();
    static void WriteLastLoginId(const QString &loginId);

    // When the name (compared as the database compares text) and the password match a stored
    // operator: a password still stored in clear is stored as a hash, `CurrentOperator` becomes
    // that operator and the name as stored is remembered; true. Otherwise nothing changes.
    bool Check(const QString &loginId, const QString &password);

private:
    TOperator m_operator;
};
