#include "core/tdatabase.h"

#include "core/edatabaseerror.h"
#include "core/tconnectionstring.h"
#include "core/tdisplayformat.h"
#include "core/tprompter.h"

#include <QHash>
#include <QSqlError>

namespace {

const QString JetProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");

// The engine's own message where there is one; Qt's wrapper text only adds noise.
QString ProviderText(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

} // namespace

TDatabase::TDatabase(QString connectionName) : m_name(std::move(connectionName)) {}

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
    m_dialect = TDialect::ForProvider(Provider());
    m_db = QSqlDatabase::addDatabase(m_dialect->DriverName(), m_name);
    if (!m_db.isValid()) {
        Close();
        throw EDatabaseError(QStringLiteral("数据库驱动 %1 没有安装.").arg(m_dialect->DriverName()));
    }
    try {
        m_dialect->Configure(m_db, TConnectionString(m_connectionString));
        if (!m_db.open())
            throw EDatabaseError(ProviderText(m_db.lastError()));
        m_dialect->Prepare(m_db);
    } catch (...) {
        Close();
        throw;
    }
}

void TDatabase::Close()
{
    m_inTransaction = false;
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void TDatabase::EnsureConnected()
{
    if (!IsConnected())
        Connect();
}

QSqlQuery TDatabase::Run(const QString &sql, const TDBParameters &params, const TxDBParameters &blobs, bool forwardOnly)
{
    EnsureConnected();
    const QString translated = m_dialect->Translate(sql);
    QSqlQuery query(m_db);
    query.setForwardOnly(forwardOnly);
    // PostgreSQL prepares only queries and data changes, so statements without values (the
    // schema's own, maintenance) run directly.
    if (params.isEmpty() && blobs.isEmpty()) {
        if (!query.exec(translated))
            throw EDatabaseError(ProviderText(query.lastError()), sql);
        return query;
    }
    if (!query.prepare(translated))
        throw EDatabaseError(ProviderText(query.lastError()), sql);

    // Placeholders are bound with the spelling the statement uses.
    QHash<QString, QString> placeholders;
    for (const TSqlToken &token : TSqlLexer::Split(translated)) {
        if (token.kind == TSqlToken::Parameter)
            placeholders.insert(token.text.mid(1).toLower(), token.text);
    }
    auto placeholder = [&](const QString &name) {
        const auto found = placeholders.constFind(name.toLower());
        if (found == placeholders.constEnd())
            throw EDatabaseError(QStringLiteral("参数 :%1 不在语句中.").arg(name));
        return *found;
    };
    for (const TDBParameter &param : params)
        query.bindValue(placeholder(param.Name), m_dialect->BindValue(param.Value));
    for (const TxDBParameter &blob : blobs)
        query.bindValue(placeholder(blob.Name), blob.Stream.isNull() ? QByteArray("") : blob.Stream);

    if (!query.exec())
        throw EDatabaseError(ProviderText(query.lastError()), sql);
    return query;
}

QSqlQuery TDatabase::CreateCommand(const QString &sql)
{
    EnsureConnected();
    QSqlQuery query(m_db);
    if (!query.prepare(m_dialect->Translate(sql)))
        throw EDatabaseError(ProviderText(query.lastError()), sql);
    return query;
}

int TDatabase::ExecSQL(const QString &sql, const TDBParameters &params, const TxDBParameters &blobs)
{
    QSqlQuery query = Run(sql, params, blobs, true);
    return query.numRowsAffected();
}

void TDatabase::Execute(const QString &sql, const TDBParameters &params, const TxDBParameters &blobs)
{
    Run(sql, params, blobs, true);
}

QSqlQuery TDatabase::Select(const QString &sql, const TDBParameters &params)
{
    return Run(sql, params, {}, true);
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
    EnsureConnected();
    m_dialect->BeginTrans(m_db);
    m_inTransaction = true;
}

void TDatabase::CommitTrans()
{
    m_dialect->CommitTrans(m_db);
    m_inTransaction = false;
}

void TDatabase::RollbackTrans()
{
    m_inTransaction = false;
    m_dialect->RollbackTrans(m_db);
}

void TDatabase::ShowIntegrityError(const QString &errorText)
{
    ShowInfo(QStringLiteral("为了数据的完整性,现在不能删除该记录.\r\n因为至少有一个表已经关联到该记录,除非先删除关联表中的记录.\r\n"
                            "如果是清除演示数据,请选择菜单里相应的功能来操作. 以下是原文描述:\r\n\r\n")
             + errorText);
}
