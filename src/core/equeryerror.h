#pragma once

#include "core/eabort.h"

// A query that could not be opened, after its message was shown. It abandons the operation like
// EAbort, so callers that let EAbort pass let it pass too, but the command runner hands it on to
// the application's error handler, which offers the report without showing the text again.
class EQueryError : public EAbort
{
public:
    explicit EQueryError(QString text) : m_text(std::move(text)) {}
    // The provider's message, a line break and the statement.
    const QString &Text() const { return m_text; }

private:
    QString m_text;
};
