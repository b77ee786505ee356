#include "core/tdatabase.h"

#include "core/edatabaseerror.h"
#include "core/tconnectionstring.h"
#include "core/tdisplayformat.h"
#include "core/tprompter.h"

#include <QHash>
#include <QSqlError>
#include <algorithm>
#include <exception>
#include <time.h>
#include <utility>

namespace {

const QString JetProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");

// Prepared statements kept per connection; the statements of one screen or routine fit.
constexpr int PreparedStatementsKept = 100;

QString DoomedText()
{
    return QStringLiteral("同一事务中已有一步操作失败,全部修改都没有保存.");
}

// While TZ is unset, glibc looks at /etc/localtime again on every local-time conversion, and
// the PostgreSQL driver converts every date-time cell it reads. Naming the same file once makes
// the zone load once; the zone itself does not change. Runs before the first connection, while
// the process has one thread.
void PinLocalTimeZone()
{
#ifdef Q_OS_UNIX
    static const bool pinned = [] {
        if (!qEnvironmentVariableIsSet("TZ")) {
            qputenv("TZ", ":/etc/localtime");
            tzset();
        }
        return true;
    }();
    Q_UNUSED(pinned);
#endif
}

// Statements that change tables make the plans prepared for them stale.
bool ChangesSchema(const QString &sql)
{
    const QStringView text = QStringView(sql).trimmed();
    for (const QStringView word : {u"create", u"alter", u"drop"})
        if (text.startsWith(word, Qt::CaseInsensitive))
            return true;
    return false;
}

// The engine's own message where there is one; Qt's wrapper text only adds noise.
} // namespace

const QString TDatabase::LostConnectionText =
    QStringLiteral("与数据库服务器的连接断开了,本次操作没有完成,没有保存任何内容.\r\n请检查网络和数据库服务器后再做一次.");
const QString TDatabase::UnknownOutcomeText =
    QStringLiteral("与数据库服务器的连接断开了,无法确定本次操作是否已经生效.\r\n请检查网络和数据库服务器,连接恢复后先查看结果,再决定是否重做.");

TDatabase::TDatabase(QString connectionName) : m_name(std::move(connectionName)), m_prepared(PreparedStatementsKept) {}

TDatabase::~TDatabase()
{
    Close();
}

bool TDatabase::Open(const QString &connectionString)
{
    Close();
    m_connectionString = connectionString;
    try {
        Connect();
    } catch (const EDatabaseError &error) {
        ShowInfo(QStringLiteral("连接时失败,提示如下:\r\n%1").arg(error.Message()));
    }
    return IsConnected();
}

bool TDatabase::IsConnected() const
{
    return m_db.isValid() && m_db.isOpen();
}

void TDatabase::SetConnected(bool connected)
{
    if (connected == IsConnected())
        return;
    if (connected)
        Connect();
    else
        Close();
}

void TDatabase::Connect()
{
    Close();
    PinLocalTimeZone();
    m_dialect = TDialect::ForProvider(Provider());
    m_db = QSqlDatabase::addDatabase(m_dialect->DriverName(), m_name);
    if (!m_db.isValid()) {
        Close();
        throw EDatabaseError(QStringLiteral("数据库驱动 %1 没有安装.").arg(m_dialect->DriverName()));
    }
    try {
        m_dialect->Configure(m_db, TConnectionString(m_connectionString));
        if (!m_db.open())
            throw EDatabaseError(m_dialect->ErrorText(m_db.lastError()));
        m_dialect->Prepare(m_db);
    } catch (...) {
        Close();
        throw;
    }
}

void TDatabase::Close()
{
    // Closing ends the program's use of the connection (shut-down, another database chosen):
    // whatever mirrors an open transaction had are of no further use.
    m_transactionLevel = 0;
    m_transactionDoomed = false;
    m_afterCommit.clear();
    m_afterRollback.clear();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Kept statements go with their session; dropped before it, each would be freed on the
    // server one by one, or, on a lost connection, complain that it cannot be.
    m_prepared.clear();
}

void TDatabase::EnsureConnected()
{
    if (IsConnected())
        return;
    // The statements so far of the open transaction went down with the lost connection; the rest
    // on a new one would be written outside any transaction, each kept on its own.
    if (m_transactionLevel > 0)
        throw EDatabaseError(LostConnectionText);
    Connect();
}

bool TDatabase::Lost(const QSqlError &error) const
{
    return !IsConnected() || m_dialect->EndsSession(error);
}

EDatabaseError TDatabase::Failure(const QSqlError &error, const QString &sql) const
{
    if (!Lost(error))
        return EDatabaseError(m_dialect->ErrorText(error), sql);
    return EDatabaseError(m_transactionLevel > 0 ? LostConnectionText : UnknownOutcomeText, sql);
}

QSqlQuery TDatabase::Run(const QString &sql, const TDBParameters &params, const TxDBParameters &blobs)
{
    EnsureConnected();
    const QString translated = m_dialect->Translate(sql);
    // PostgreSQL prepares only queries and data changes, so statements without values (the
    // schema's own, maintenance) run directly.
    if (params.isEmpty() && blobs.isEmpty()) {
        if (ChangesSchema(translated))
            m_prepared.clear();
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.exec(translated))
            throw Failure(query.lastError(), sql);
        return query;
    }

    // A statement whose rows are still being read (the same text run again while reading it)
    // cannot be run again: it gets a fresh one.
    TPrepared *prepared = m_dialect->ReusesPreparedStatements() ? m_prepared.object(translated) : nullptr;
    std::unique_ptr<TPrepared> fresh;
    if (!prepared || prepared->query.isActive()) {
        fresh = std::make_unique<TPrepared>();
        fresh->query = QSqlQuery(m_db);
        fresh->query.setForwardOnly(true);
        if (!fresh->query.prepare(translated))
            throw Failure(fresh->query.lastError(), sql);
        // Placeholders are bound with the spelling the statement uses.
        for (const TSqlToken &token : TSqlLexer::Split(translated)) {
            if (token.kind == TSqlToken::Parameter)
                fresh->placeholders.insert(token.text.mid(1).toLower(), token.text);
        }
        prepared = fresh.get();
        if (m_dialect->ReusesPreparedStatements() && !m_prepared.contains(translated))
            m_prepared.insert(translated, fresh.release());
    }

    QSqlQuery &query = prepared->query;
    auto placeholder = [&](const QString &name) {
        const auto found = prepared->placeholders.constFind(name.toLower());
        if (found == prepared->placeholders.constEnd())
            throw EDatabaseError(QStringLiteral("参数 :%1 不在语句中.").arg(name));
        return *found;
    };
    // A kept statement still holds the values of its last run: a value not given is NULL.
    for (const QString &name : std::as_const(prepared->placeholders))
        query.bindValue(name, QVariant());
    for (const TDBParameter &param : params)
        query.bindValue(placeholder(param.Name), m_dialect->BindValue(param.Value));
    for (const TxDBParameter &blob : blobs)
        query.bindValue(placeholder(blob.Name), blob.Stream.isNull() ? QByteArray("") : blob.Stream);

    if (!query.exec()) {
        const QSqlError failed = query.lastError();
        // A lost session took its statements with it; the next connection starts without any.
        if (!fresh && !Lost(failed))
            m_prepared.remove(translated);
        throw Failure(failed, sql);
    }
    return query;
}

QSqlQuery TDatabase::CreateCommand(const QString &sql)
{
    EnsureConnected();
    QSqlQuery query(m_db);
    if (!query.prepare(m_dialect->Translate(sql)))
        throw Failure(query.lastError(), sql);
    return query;
}

int TDatabase::ExecSQL(const QString &sql, const TDBParameters &params, const TxDBParameters &blobs)
{
    QSqlQuery query = Run(sql, params, blobs);
    const int affected = query.numRowsAffected();
    // Finished, a kept statement is free for its next run.
    query.finish();
    return affected;
}

void TDatabase::Execute(const QString &sql, const TDBParameters &params, const TxDBParameters &blobs)
{
    Run(sql, params, blobs).finish();
}

QSqlQuery TDatabase::Select(const QString &sql, const TDBParameters &params)
{
    return Run(sql, params, {});
}

QString TDatabase::ConnectionPart(const QString &key) const
{
    return TConnectionString::Part(m_connectionString, key);
}

QString TDatabase::DataSource() const
{
    return ConnectionPart(QStringLiteral("Data Source"));
}

QString TDatabase::Provider() const
{
    return ConnectionPart(QStringLiteral("Provider"));
}

bool TDatabase::IsSqlServer() const
{
    return Provider() != JetProvider;
}

const TDialect &TDatabase::Dialect() const
{
    if (!m_dialect)
        const_cast<TDatabase *>(this)->m_dialect = TDialect::ForProvider(Provider());
    return *m_dialect;
}

TEngine TDatabase::Engine() const
{
    return Dialect().Engine();
}

QString TDatabase::DateLiteral(const QDate &date) const
{
    return Dialect().DateLiteral(date);
}

QDateTime TDatabase::ServerNow()
{
    QSqlQuery query = Select(Dialect().ServerNowStatement());
    if (!query.next())
        return QDateTime();
    const QVariant value = query.value(0);
    if (value.typeId() == QMetaType::QString)
        return QDateTime::fromString(value.toString(), TDisplayFormat::DateTimeFormat());
    QDateTime now = value.toDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

void TDatabase::BeginTrans()
{
    if (m_transactionLevel > 0) {
        if (m_transactionDoomed)
            throw EDatabaseError(DoomedText());
        ++m_transactionLevel;
        return;
    }
    EnsureConnected();
    try {
        m_dialect->BeginTrans(m_db);
    } catch (const EDatabaseError &) {
        if (!Lost(m_db.lastError()))
            throw;
        throw EDatabaseError(LostConnectionText);
    }
    m_transactionLevel = 1;
    m_transactionDoomed = false;
}

void TDatabase::CommitTrans()
{
    if (m_transactionLevel == 0)
        throw EDatabaseError(QStringLiteral("没有打开的事务,无法提交."));
    if (m_transactionLevel > 1) {
        --m_transactionLevel;
        if (m_transactionDoomed)
            throw EDatabaseError(DoomedText());
        return;
    }
    if (m_transactionDoomed) {
        RollbackWhole();
        throw EDatabaseError(DoomedText());
    }
    if (!IsConnected()) {
        // Lost before the commit was sent: the server has undone the whole.
        RollbackWhole();
        throw EDatabaseError(LostConnectionText);
    }
    try {
        m_dialect->CommitTrans(m_db);
    } catch (...) {
        // A commit the engine refused leaves nothing half done: the whole goes back. One whose
        // answer never came may have been kept.
        const bool lost = Lost(m_db.lastError());
        try {
            RollbackWhole();
        } catch (...) {
            // The refusal is the error worth reporting.
        }
        if (lost)
            throw EDatabaseError(UnknownOutcomeText);
        throw;
    }
    m_transactionLevel = 0;
    m_afterRollback.clear();
    RunHooks(std::exchange(m_afterCommit, {}));
}

void TDatabase::RollbackTrans()
{
    if (m_transactionLevel == 0)
        throw EDatabaseError(QStringLiteral("没有打开的事务,无法回滚."));
    if (m_transactionLevel > 1) {
        --m_transactionLevel;
        m_transactionDoomed = true;
        return;
    }
    RollbackWhole();
}

void TDatabase::RollbackWhole()
{
    m_transactionLevel = 0;
    m_transactionDoomed = false;
    m_afterCommit.clear();
    // Undone in the reverse order of the writes, so a mirror that kept what it had before each
    // write ends with what it had before the first.
    QList<THook> hooks = std::exchange(m_afterRollback, {});
    std::reverse(hooks.begin(), hooks.end());
    try {
        // A lost connection took the transaction with it; there is nothing to send.
        if (IsConnected())
            m_dialect->RollbackTrans(m_db);
    } catch (...) {
        // A rollback that failed (a lost connection) still leaves nothing committed.
        RunHooks(std::move(hooks));
        throw;
    }
    RunHooks(std::move(hooks));
}

void TDatabase::AfterCommit(QObject *context, std::function<void()> action)
{
    if (m_transactionLevel == 0) {
        action();
        return;
    }
    m_afterCommit.append({context, context != nullptr, std::move(action)});
}

void TDatabase::AfterRollback(QObject *context, std::function<void()> action)
{
    if (m_transactionLevel > 0)
        m_afterRollback.append({context, context != nullptr, std::move(action)});
}

void TDatabase::RunHooks(QList<THook> hooks)
{
    // Every mirror hears of the outcome even when one of them fails; the first failure is
    // reported afterwards.
    std::exception_ptr failure;
    for (THook &hook : hooks) {
        if (hook.guarded && !hook.context)
            continue;
        try {
            hook.action();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TDatabase::ShowIntegrityError(const QString &errorText)
{
    ShowInfo(QStringLiteral("为了数据的完整性,现在不能删除该记录.\r\n因为至少有一个表已经关联到该记录,除非先删除关联表中的记录.\r\n"
                            "如果是清除演示数据,请选择菜单里相应的功能来操作. 以下是原文描述:\r\n\r\n")
             + errorText);
}
