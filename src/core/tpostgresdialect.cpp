/*
 * Adapts the shared statements to PostgreSQL. It sets up the connection from the connection
 * string, prepares each session, rewrites SQL Server idioms token by token (top, like, len,
 * bracketed names, GetDate()) and classifies server errors by SQLSTATE. Rewrite reads the folding
 * collation that Prepare detects; until Prepare has run it is empty.
 */
#include "core/tpostgresdialect.h"

#include "core/tconnectionstring.h"

#include <QSqlError>
#include <QSqlQuery>

void TPostgresDialect::Configure(QSqlDatabase &db, const TConnectionString &parts) const
{
    db.setHostName(parts.Value(QStringLiteral("Data Source")));
    // A missing port gives PostgreSQL's usual 5432.
    db.setPort(parts.Value(QStringLiteral("Port"), QStringLiteral("5432")).toInt());
    db.setDatabaseName(parts.Value(QStringLiteral("Initial Catalog")));
    db.setUserName(parts.Value(QStringLiteral("User ID")));
    db.setPassword(parts.Value(QStringLiteral("Password")));
    // A dead server must not hang the start-up for minutes.
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
}

void TPostgresDialect::Prepare(QSqlDatabase &db) const
{
    ExecOrThrow(db, QStringLiteral("set client_encoding to 'UTF8'"));
    ExecOrThrow(db, QStringLiteral("set session characteristics as transaction isolation level read committed"));
    QSqlQuery icu(db);
    // Cleared first, so that reconnecting to a server without ICU does not keep the collation
    // found before. A failed probe only leaves it empty.
    m_foldingCollation.clear();
    if (icu.exec(QStringLiteral("select 1 from pg_collation where collname='und-x-icu'")) && icu.next())
        m_foldingCollation = QStringLiteral("und-x-icu");
}

void TPostgresDialect::Rewrite(QList<TSqlToken> &tokens) const
{
    RewriteTopAsLimit(tokens);
    // The file and SQL Server engines compare `like` without letter case, and a backslash is no
    // escape character there.
    const QString noEscape = QStringLiteral(" escape ''");
    // An `ilike` in a statement gets the ICU collation when the server has one, so letters of
    // every alphabet fold. Every rewritten form ends in escape '' so that a backslash stays an
    // ordinary character.
    RewriteLike(tokens, u"ilike", QStringLiteral("ilike"),
                m_foldingCollation.isEmpty() ? noEscape : QStringLiteral(" collate \"%1\"").arg(m_foldingCollation) + noEscape);
    // A plain `like` becomes `ilike`, which ignores letter case as the other engines do, but
    // without the ICU collation.
    RewriteLike(tokens, u"like", QStringLiteral("ilike"), noEscape);
    RenameFunction(tokens, u"len", QStringLiteral("length"));
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        TSqlToken &token = tokens[i];
        if (token.kind == TSqlToken::Bracketed) {
            // Unquoted names fold to lower case, so a bracketed name is the lower-case quoted one.
            token.kind = TSqlToken::QuotedName;
            // Example: "[Key]" becomes "key" in double quotes.
            token.text = QLatin1Char('"') + token.text.mid(1, token.text.size() - 2).toLower() + QLatin1Char('"');
        } else if (token.IsWord(u"GetDate")) {
            // Spaces may stand before and inside the parentheses. Checking close against the size
            // covers open too, since close lies past it. A GetDate not followed by "(" and ")" is
            // left as it is.
            qsizetype open = i + 1;
            while (open < tokens.size() && tokens[open].kind == TSqlToken::Space)
                ++open;
            qsizetype close = open + 1;
            while (close < tokens.size() && tokens[close].kind == TSqlToken::Space)
                ++close;
            if (close < tokens.size() && tokens[open].text == u"(" && tokens[close].text == u")") {
                // The parentheses and spaces after it are erased, so the loop goes on with the
                // token that followed ")".
                token.text = QStringLiteral("localtimestamp(0)");
                tokens.erase(tokens.begin() + i + 1, tokens.begin() + close + 1);
            }
        }
    }
}

bool TPostgresDialect::EndsSession(const QSqlError &error) const
{
    // A broken connection, and the server's shut-down or crash telling its sessions to end.
    const QString state = error.nativeErrorCode();
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02")
           || state == QLatin1String("57P03");
}

QString TPostgresDialect::ErrorText(const QSqlError &error) const
{
    const QString state = error.nativeErrorCode();
    // Both states give the shared conflict text instead of the server's own message; every other
    // error gets the base dialect's text.
    if (state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return ConflictText;
    return TDialect::ErrorText(error);
}
