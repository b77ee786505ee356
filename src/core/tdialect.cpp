/*
 * Holds the engine-independent part of the dialects. ForProvider picks a subclass by provider
 * name. Translate caches each statement's rewrite, which the subclass's Rewrite does over the
 * lexer's tokens, and the static helpers give subclasses the common token rewrites. Parameter
 * values, transaction calls and single statements also pass through here, and each failure is
 * raised as EDatabaseError worded by ErrorText.
 */
#include "core/tdialect.h"

#include "core/edatabaseerror.h"
#include "core/tconnectionstring.h"
#include "core/tdisplayformat.h"
#include "core/tpostgresdialect.h"
#include "core/tsqlitedialect.h"
#include "core/tsqlserverdialect.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

std::unique_ptr<TDialect> TDialect::ForProvider(const QString &provider)
{
    // Names are compared ignoring case; the Jet provider name is served by the SQLite dialect.
    if (provider.compare(QLatin1String("Microsoft.Jet.OLEDB.4.0"), Qt::CaseInsensitive) == 0)
        return std::make_unique<TSqliteDialect>();
    if (provider.compare(QLatin1String("SQLOLEDB.1"), Qt::CaseInsensitive) == 0
        || provider.compare(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive) == 0)
        return std::make_unique<TSqlServerDialect>();
    if (provider.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0)
        return std::make_unique<TPostgresDialect>();
    // Any other name, including an empty one, throws EDatabaseError quoting it.
    throw EDatabaseError(QStringLiteral("不支持的数据提供者: \"%1\"").arg(provider));
}

void TDialect::Prepare(QSqlDatabase &) const {}

QString TDialect::Translate(const QString &sql) const
{
    // The cache is keyed by the exact text, so statements that differ only in spacing are
    // translated separately. The hash is mutable so that a const dialect can fill it.
    const auto found = m_translations.constFind(sql);
    if (found != m_translations.constEnd())
        return *found;
    QList<TSqlToken> tokens = TSqlLexer::Split(sql);
    Rewrite(tokens);
    const QString translated = TSqlLexer::Join(tokens);
    m_translations.insert(sql, translated);
    return translated;
}

QVariant TDialect::BindValue(const QVariant &value) const
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        // A null date-time binds as a null of string type, so the parameter keeps the text type of
        // its non-null values.
        return value.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(CanonicalDateTime(value.toDateTime()));
    case QMetaType::QDate:
        // A date binds as the text of its midnight date-time, which matches the text of a
        // date-time stored at the start of that day.
        return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                              : QVariant(CanonicalDateTime(QDateTime(value.toDate(), QTime(0, 0))));
    default:
        return value;
    }
}

QString TDialect::DateLiteral(const QDate &date) const
{
    return QLatin1Char('\'') + TDisplayFormat::DateText(date) + QLatin1Char('\'');
}

QString TDialect::CanonicalDateTime(const QDateTime &value)
{
    return TDisplayFormat::DateTimeText(value);
}

const QString TDialect::BusyText = QStringLiteral("数据库正被其他工作站写入,等待超时,本次操作没有完成,没有保存任何内容.\r\n请稍后再做一次.");
const QString TDialect::ConflictText = QStringLiteral("其他工作站正在修改相同的资料,本次操作已被撤销,没有保存任何内容.\r\n请再做一次.");

QString TDialect::ErrorText(const QSqlError &error) const
{
    const QString text = error.databaseText().trimmed();
    // The database's own message is preferred; the driver's text is the fallback when that message
    // is empty.
    return text.isEmpty() ? error.text().trimmed() : text;
}

bool TDialect::EndsSession(const QSqlError &) const
{
    return false;
}

void TDialect::BeginTrans(QSqlDatabase &db) const
{
    if (!db.transaction())
        throw EDatabaseError(ErrorText(db.lastError()));
}

void TDialect::CommitTrans(QSqlDatabase &db) const
{
    if (!db.commit())
        throw EDatabaseError(ErrorText(db.lastError()));
}

void TDialect::RollbackTrans(QSqlDatabase &db) const
{
    if (!db.rollback())
        throw EDatabaseError(ErrorText(db.lastError()));
}

void TDialect::RewriteTopAsLimit(QList<TSqlToken> &tokens)
{
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].IsWord(u"select"))
            continue;
        // Only the first select is examined; when top does not follow it directly, apart from
        // spaces, nothing changes.
        qsizetype top = i + 1;
        while (top < tokens.size() && tokens[top].kind == TSqlToken::Space)
            ++top;
        if (top >= tokens.size() || !tokens[top].IsWord(u"top"))
            return;
        qsizetype count = top + 1;
        while (count < tokens.size() && tokens[count].kind == TSqlToken::Space)
            ++count;
        if (count >= tokens.size() || tokens[count].kind != TSqlToken::Number)
            return;
        const QString limit = tokens[count].text;
        // Removes top, the spaces after it and the count, while the spaces before top stay: select
        // top 5 * from t; becomes select  * from t limit 5;.
        tokens.erase(tokens.begin() + top, tokens.begin() + count + 1);
        // Keep a trailing semicolon after the limit clause.
        qsizetype end = tokens.size();
        while (end > 0 && (tokens[end - 1].kind == TSqlToken::Space || tokens[end - 1].text == u";"))
            --end;
        tokens.insert(end, {TSqlToken::Word, QStringLiteral(" limit ") + limit});
        return;
    }
}

void TDialect::RenameFunction(QList<TSqlToken> &tokens, QStringView name, const QString &replacement)
{
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].IsWord(name))
            continue;
        qsizetype next = i + 1;
        while (next < tokens.size() && tokens[next].kind == TSqlToken::Space)
            ++next;
        // The rename applies only when a parenthesis follows, so a column of the same name is left
        // untouched.
        if (next < tokens.size() && tokens[next].text == u"(")
            tokens[i].text = replacement;
    }
}

namespace {

// The position after the right operand of the operator at `op`: the operand runs up to the
// first keyword or punctuation that ends a condition outside its parentheses.
qsizetype OperandEnd(const QList<TSqlToken> &tokens, qsizetype op)
{
    static const QStringView ends[] = {u"and",   u"or",     u"escape", u"then",   u"when",      u"else",
                                       u"end",   u"order",  u"group",  u"having", u"limit",     u"union",
                                       u"except", u"intersect"};
    // depth counts parentheses opened inside the operand; a closing one at depth 0 belongs to an
    // enclosing group and ends the operand.
    int depth = 0;
    qsizetype end = op + 1;
    for (qsizetype i = op + 1; i < tokens.size(); ++i) {
        const TSqlToken &token = tokens[i];
        if (token.kind == TSqlToken::Space)
            continue;
        if (token.kind == TSqlToken::Symbol) {
            if (token.text == u"(") {
                ++depth;
            } else if (token.text == u")") {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0 && (token.text == u"," || token.text == u";")) {
                break;
            }
        } else if (depth == 0 && std::any_of(std::begin(ends), std::end(ends), [&](QStringView word) { return token.IsWord(word); })) {
            break;
        }
        // end moves only past non-space tokens, so spaces after the operand stay outside it: in a
        // like :p and b = 1 the end falls right after :p.
        end = i + 1;
    }
    return end;
}

} // namespace

void TDialect::RewriteLike(QList<TSqlToken> &tokens, QStringView word, const QString &replacement,
                           const QString &afterPattern)
{
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].IsWord(word))
            continue;
        tokens[i].text = replacement;
        if (afterPattern.isEmpty())
            continue;
        const qsizetype end = OperandEnd(tokens, i);
        qsizetype next = end;
        while (next < tokens.size() && tokens[next].kind == TSqlToken::Space)
            ++next;
        // An existing escape clause is left as it is, and nothing is inserted.
        if (next < tokens.size() && tokens[next].IsWord(u"escape"))
            continue;
        tokens.insert(end, {TSqlToken::Word, afterPattern});
        // Resuming at the inserted token makes the loop's ++i step past it.
        i = end;
    }
}

void TDialect::ExecOrThrow(QSqlDatabase &db, const QString &sql) const
{
    QSqlQuery query(db);
    // The query's own error is reported, worded by ErrorText.
    if (!query.exec(sql))
        throw EDatabaseError(ErrorText(query.lastError()));
}
