#pragma once

#include "core/eerror.h"

// A failed connection or statement. For a statement the text is the provider's message, a line
// break and the statement; both parts stay readable for callers that word their own message.
class EDatabaseError : public EError
{
public:
    explicit EDatabaseError(const QString &providerMessage, const QString &statement = QString())
        : EError(statement.isEmpty() ? providerMessage : providerMessage + QStringLiteral("\r\n") + statement),
          m_providerMessage(providerMessage), m_statement(statement)
    {
    }

    const QString &ProviderMessage() const { return m_providerMessage; }
    const QString &Statement() const { return m_statement; }

private:
    QString m_providerMessage;
    QString m_statement;
};
