#include "grids/tgridtestsupport.h"

#include "core/tglobals.h"

TGridSession::TGridSession() : m_previousOperator(CurrentOperator)
{
    Operator.LoginId = QStringLiteral("sa");
    CurrentOperator = &Operator;
}

TGridSession::~TGridSession()
{
    CurrentOperator = m_previousOperator;
}

void TGridSession::GrantOnly(const QString &rights)
{
    Operator.LoginId = QStringLiteral("wang");
    Operator.Rights = rights;
}
