/*
 * Drives the program's document logic from the command line to test it under concurrent writers
 * and mid-write kills. prepare seeds fixed materials, products, BOM rows and running orders; run
 * saves, audits and unaudits random documents through the document sets and logs each step; verify
 * compares those logs with the stored documents. kill runs one write path through TPathRun, which
 * kills the process, and check uses TPathCheck to judge the database that is left against that
 * path's log. For prepare, verify and run, main installs a driver operator as the current operator
 * and rights check; kill and check open their own connections without it. Each command returns one
 * of the TExit codes as the process exit code.
 */
#include "core/eerror.h"
#include "core/tconnectionstring.h"
#include "core/tdatabase.h"
#include "core/tdialect.h"
#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ttransaction.h"
#include "documents/tmaterialsin.h"
#include "documents/tmaterialsout.h"
#include "documents/tproductsin.h"
#include "schema/tschemacreator.h"
#include "users/toperator.h"
#include "tadminsession.h"
#include "tdocumenttables.h"
#include "tpathcheck.h"
#include "tpathrun.h"
#include "tselfkill.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <chrono>

namespace {

// Faults means a check listed problems on stdout; Failed means a connection or operation failed;
// Usage means the arguments did not fit any command.
enum TExit { Ok = 0, Faults = 1, Usage = 2, Failed = 3 };

// Printed unchanged for --help after conversion from UTF-8; it describes each command and option
// that main parses.
const char *HelpText = R"(用法:
  lanhe-drive prepare [--materials N] <数据库文件> | --postgres "<连接字符串>"
      在 lanhe-admin create 新建的数据库中放入试验用的原料、产品、BOM 和执行中的生产单.
      --materials: 再放入 N 种供批量修改的原料(编号 PL-, 规格 原值), 每第八种由一张已审核的
      入库单给出库存.
  lanhe-drive run [--seed N] [--count N] [--login 名称] [--kill-during save|audit|unaudit] --log <日志文件> <数据库文件> | --postgres "<连接字符串>"
      以随机次序保存原料入库、领料出库和成品入库单各 N 张(默认 25), 大多随即审核, 部分再反审核;
      每个操作开始前在日志中写一行 begin save|audit|unaudit, 提交后写一行: 表 Id 单号 是否已审核.
      死锁、串行化失败和数据库忙时重做该操作. --kill-during: 在该操作的前几次中的一次开始后,
      在上一次该操作所用的时间之内的随机时刻用 SIGKILL 杀掉自己, 用于检查中途被杀后数据库是否完好.
  lanhe-drive verify <数据库文件> | --postgres "<连接字符串>" [--killed] <日志文件>...
      检查: 数据库中的单据正是日志中提交的那些, 单号和审核状态与最后一次提交相同, 每类单据的
      单号各不相同, 没有无明细的单据和无单据的明细. --killed: 写日志的进程被中途杀掉过,
      每个日志最后一张单据的审核状态和日志后多存的一张单据不算问题.
  lanhe-drive kill import|batch|backup|clear|clear-all|create [--seed N] [--rows N] [--target <备份文件>] --log <日志文件> <数据库文件> | --postgres "<连接字符串>"
      经由程序的逻辑类执行一种写入, 先演练一次(在回滚的事务中, 或写到临时的名称), 再真正执行,
      并在演练所用的时间之内的随机时刻用 SIGKILL 杀掉自己; 写入结束而尚未被杀时等着被杀.
        import     像 lanhe-admin import 一样从工作簿导入 --rows 种新原料(默认 2000, 工作簿写在日志旁)
        batch      用原料表格的批量修改, 把选中的 PL- 原料(Id 不能被 3 整除)的规格改成新值
        backup     把数据库备份到 --target
        clear      清除单据和生产单(保留库存的期初入库单); clear-all 连同产品、BOM 和原料一起清除
        create     新建数据库: 数据库文件不存在时新建, 是空文件时在其中建立; PostgreSQL 的空数据库中建立
      日志: 写入要做什么(import、batch、before 各一行), 写入前一行 begin <写入>, 完成后一行 done <写入>.
  lanhe-drive check import|batch|backup|clear|clear-all [--target <备份文件> --scratch <文件或数据库名>] --log <日志文件> <数据库文件> | --postgres "<连接字符串>"
      按 kill 的日志检查被杀之后的数据库: 没有无明细的单据和无单据的明细, 并且
        import     导入的行全都在, 或全都不在
        batch      选中的原料全是新值或全是旧值, 未选中的仍是 原值
        backup     源数据库与备份前相同; 备份文件不存在, 或能恢复到 --scratch(SQLite 的文件,
                   或同一服务器上的空数据库名)并且与源数据库相同
        clear      数据与清除前相同, 或已按该方式清除而每种原料的库存不变
      写入已完成(日志中有 done)时, 只有写入之后的状态才算对. 发现的问题逐行列出.
PostgreSQL 的密码从环境变量 PGPASSWORD 读取.
退出码: 0 成功; 1 检查发现问题; 2 用法错误; 3 操作失败.
)";

// Prepare inserts Ids 1..N of each of these, and TDriver picks material and order Ids from the
// same ranges, so both depend on a prepared database.
constexpr int MaterialCount = 12;
constexpr int ProductCount = 3;
constexpr int OrderCount = 6;

// One stderr stream, created on first use and shared by every caller, so all messages go through
// the same buffer.
QTextStream &Err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Same pattern for stdout, where fault lists and the verify summary go.
QTextStream &Out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Whatever the documents show is kept for the failure report: the driver has no one to ask.
class TRecordingPrompter : public TPrompter
{
public:
    // Only the latest message is kept, trimmed. Attempt clears it before each try and reads it
    // after a false return to decide whether to retry.
    void Information(const QString &text) override { Last = text.trimmed(); }
    // Every question is answered in the negative, so no confirmation a document set asks for is
    // ever given.
    bool Warning(const QString &text) override
    {
        Information(text);
        return false;
    }
    bool Question(const QString &text) override
    {
        Information(text);
        return false;
    }
    // Cancel, the same refusal for three-way questions.
    TChoice YesNoCancel(const QString &text) override
    {
        Information(text);
        return TChoice::Cancel;
    }
    // No input is ever supplied.
    bool Input(const QString &, const QString &, QString &) override { return false; }

    QString Last;
};

// The connection string of a file or of `--postgres "<string>"`, taking the arguments it used.
QString TakeConnection(QStringList &args)
{
    // The --postgres form needs the flag and its string. Provider defaults to PostgreSQL when the
    // string names none, and Password is always set from PGPASSWORD, which is empty when the
    // variable is unset.
    if (args.size() >= 2 && args[0] == QLatin1String("--postgres")) {
        args.removeFirst();
        TConnectionString parts(args.takeFirst());
        if (!parts.Has(QStringLiteral("Provider")))
            parts.SetValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
        parts.SetValue(QStringLiteral("Password"), qEnvironmentVariable("PGPASSWORD"));
        return parts.Text();
    }
    // Otherwise a leading argument that is not an option is a database file, resolved against the
    // current directory. The empty result tells main that no connection was given.
    if (!args.isEmpty() && !args[0].startsWith(QLatin1String("--")))
        return TSchemaCreator::FileConnectionString(QDir::current().absoluteFilePath(args.takeFirst()), false);
    return QString();
}

// All fixed rows go in with explicit Ids in one transaction. The opening receipt for batch
// materials is written only after that commit, through the document set's own save and audit.
void Prepare(TDatabase &database, int batchMaterials)
{
    TTransaction transaction(database);
    // Materials 1..12, coded YL-001 to YL-012, all with zero stock.
    for (int id = 1; id <= MaterialCount; ++id)
        database.ExecSQL(QStringLiteral("insert into Materials(Id, Code, Name, Stock) values(:Id, :Code, :Name, 0)"),
                         {{QStringLiteral("Id"), id},
                          {QStringLiteral("Code"), QStringLiteral("YL-%1").arg(id, 3, 10, QLatin1Char('0'))},
                          {QStringLiteral("Name"), QStringLiteral("试验原料%1").arg(id)}});
    // Batch materials continue after the fixed Ids. For example, --materials 3 gives Ids 13..15,
    // coded with the batch prefix plus 00013..00015, with S1 set to TPathRun::Untouched(), the
    // value the batch check expects on untouched rows.
    for (int id = MaterialCount + 1; id <= MaterialCount + batchMaterials; ++id)
        database.ExecSQL(QStringLiteral("insert into Materials(Id, Code, Name, S1, Stock) values(:Id, :Code, :Name, :S1, 0)"),
                         {{QStringLiteral("Id"), id},
                          {QStringLiteral("Code"), TPathRun::BatchCodePrefix() + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'))},
                          {QStringLiteral("Name"), QStringLiteral("批量原料%1").arg(id)},
                          {QStringLiteral("S1"), TPathRun::Untouched()}});
    // Counts across all products, so the BOM rows get Ids 1..15.
    int bomId = 0;
    // Each product gets five BOM rows with Qty 1..5 on materials 1 + (3*id + k) % 12. Product 1
    // uses materials 4..8, product 2 uses 7..11, and product 3 uses 10, 11, 12, 1 and 2.
    for (int id = 1; id <= ProductCount; ++id) {
        database.ExecSQL(QStringLiteral("insert into Products(Id, Code, Name) values(:Id, :Code, :Name)"),
                         {{QStringLiteral("Id"), id},
                          {QStringLiteral("Code"), QStringLiteral("CP-%1").arg(id, 3, 10, QLatin1Char('0'))},
                          {QStringLiteral("Name"), QStringLiteral("试验产品%1").arg(id)}});
        // Neighbouring products share materials, so their issues meet on the same rows.
        for (int k = 0; k < 5; ++k)
            database.ExecSQL(QStringLiteral("insert into productbom(Id, ProductId, MaterialId, Qty) "
                                            "values(:Id, :ProductId, :MaterialId, :Qty)"),
                             {{QStringLiteral("Id"), ++bomId},
                              {QStringLiteral("ProductId"), id},
                              {QStringLiteral("MaterialId"), 1 + (id * 3 + k) % MaterialCount},
                              {QStringLiteral("Qty"), 1 + k}});
    }
    // Six running orders of 10000, none completed. The product is 1 + id % 3, so orders 3 and 6
    // make product 1, orders 1 and 4 make product 2, and orders 2 and 5 make product 3.
    for (int id = 1; id <= OrderCount; ++id)
        database.ExecSQL(QStringLiteral("insert into touchans(Id, ProductId, Qty, ComQty, Status) "
                                        "values(:Id, :ProductId, 10000, 0, :Status)"),
                         {{QStringLiteral("Id"), id},
                          {QStringLiteral("ProductId"), 1 + id % ProductCount},
                          {QStringLiteral("Status"), QStringLiteral("执行")}});
    transaction.Commit();
    // Without batch materials there is no opening stock to receive.
    if (batchMaterials == 0)
        return;
    // Stock on every eighth of them, received and audited as an operator would: clearing the
    // documents then has stock to carry over.
    RMaterialIn receipt;
    receipt.BizDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    receipt.TypeId = 1;
    // Lines go to batch Ids 20, 28, 36 and so on, with Qty 1 + id % 40. For example, Id 20 gets 21
    // and Id 28 gets 29.
    for (int id = MaterialCount + 8; id <= MaterialCount + batchMaterials; id += 8) {
        RMaterialIndl line;
        line.MaterialId = id;
        line.Qty = 1 + id % 40;
        receipt.Lines << line;
    }
    TMaterialsIn receipts(database);
    QString reason;
    // The audit runs only after a successful save. Either failure throws, and main turns that into
    // Failed.
    if (!receipts.SaveBill(receipt, reason) || !receipts.ToggleAudit(receipt))
        throw EError(QStringLiteral("期初入库单没有保存或审核: %1").arg(reason));
}

// A failure another writer caused and a second attempt resolves: a deadlock or a serialization
// failure chosen by the server, or an SQLite wait that ran out; the operator is told so in these
// words.
bool Transient(const QString &text)
{
    // Classification works only by looking for the dialect's two message texts anywhere in the
    // failure text.
    return text.contains(TDialect::ConflictText) || text.contains(TDialect::BusyText);
}

class TDriver
{
public:
    // All three document sets share the one connection. The recording prompter is installed as
    // current, so messages the sets show end up in m_prompter.Last for Attempt.
    TDriver(TDatabase &database, QFile &log, quint32 seed)
        : m_receipts(database), m_issues(database), m_products(database), m_log(log), m_random(seed)
    {
        TPrompter::SetCurrent(&m_prompter);
    }

    // The process kills itself at a random moment of one of the first few runs of `path`.
    void KillDuring(const QString &path)
    {
        // The countdown of 1..10 is compared before it is decremented, so the kill happens on the
        // 2nd to 11th start of that path. The first run therefore always leaves a timing for
        // TSelfKill to use.
        m_killPath = path;
        m_killCountdown = 1 + int(m_random.bounded(10));
    }

    void Run(int count)
    {
        // count entries of each kind 0, 1 and 2, shuffled by the seeded generator, so one seed
        // always gives the same order. For example, --count 25 gives 75 documents.
        QList<int> plan;
        for (int kind = 0; kind < 3; ++kind)
            plan.append(QList<int>(count, kind));
        std::shuffle(plan.begin(), plan.end(), m_random);
        for (int kind : plan) {
            switch (kind) {
            case 0: Drive(m_receipts, Receipt(), 0); break;
            case 1: Drive(m_issues, Issue(), 1); break;
            default: Drive(m_products, ProductReceipt(), 2); break;
            }
        }
        // Totals go to stderr; a message that matches both texts adds to both deadlocks and busy.
        Err() << QStringLiteral("retries=%1 deadlocks=%2 busy=%3").arg(m_retries).arg(m_deadlocks).arg(m_busy) << Qt::endl;
    }

private:
    // Every step is bracketed by Begin and Log, so the log shows a begin line before the write and
    // a commit line after it. Log reads Id and Code from the bill after SaveBill.
    template <class TSet, class TBill> void Drive(TSet &set, TBill bill, int kind)
    {
        Begin(QStringLiteral("save"));
        Attempt(QStringLiteral("保存"), [&] {
            QString reason;
            if (set.SaveBill(bill, reason))
                return true;
            m_prompter.Last = reason;
            return false;
        });
        Log(kind, bill);
        // A roll of 80..99 (20%) leaves the document saved only, 40..79 audits it, and 0..39
        // audits it and then unaudits it.
        const int roll = int(m_random.bounded(100));
        if (roll >= 80)
            return;
        Begin(QStringLiteral("audit"));
        // The same ToggleAudit call is used for audit and for unaudit, because each call flips the
        // state.
        Attempt(QStringLiteral("审核"), [&] { return set.ToggleAudit(bill); });
        Log(kind, bill);
        if (roll >= 40)
            return;
        Begin(QStringLiteral("unaudit"));
        Attempt(QStringLiteral("反审核"), [&] { return set.ToggleAudit(bill); });
        Log(kind, bill);
    }

    // Runs `action` until it succeeds, again after a transient failure; anything else ends the run.
    void Attempt(const QString &what, const std::function<bool()> &action)
    {
        // There is no retry limit; only a failure Transient accepts comes back around.
        for (;;) {
            QString failure;
            try {
                // Cleared first, so a message left from an earlier try cannot classify this one.
                m_prompter.Last.clear();
                if (action())
                    return;
                failure = m_prompter.Last;
            } catch (const EError &error) {
                failure = error.Message();
            }
            // Any other failure ends the whole run with the step's name. main reports it and
            // returns Failed.
            if (!Transient(failure))
                throw EError(QStringLiteral("%1失败: %2").arg(what, failure));
            ++m_retries;
            if (failure.contains(TDialect::ConflictText)) {
                ++m_deadlocks;
                Err() << QStringLiteral("%1时死锁, 重做: %2").arg(what, failure.simplified()) << Qt::endl;
            }
            if (failure.contains(TDialect::BusyText)) {
                ++m_busy;
                Err() << QStringLiteral("%1时等待写入超时, 重做: %2").arg(what, failure.simplified()) << Qt::endl;
            }
        }
    }

    // The path about to write, so that a kill can be told by the path it interrupted.
    void Begin(const QString &path)
    {
        // Flushed before the write starts, so a kill during the write still leaves the begin line
        // in the log.
        m_log.write(QStringLiteral("begin %1\n").arg(path).toUtf8());
        m_log.flush();
        m_path = path;
        // Timed until Log, including any retries. The kill below uses the time of the previous run
        // of this path.
        m_clock.start();
        // The kill lands within as long as the path took the time before, mostly inside it.
        if (path == m_killPath && m_killCountdown-- == 0)
            TSelfKill::Within(std::chrono::microseconds(m_lastMicroseconds.value(path)), m_random);
    }

    void Log(int kind, const RBillMaster &bill)
    {
        // The duration of the finished path in microseconds, which the next Begin of the same path
        // reads.
        m_lastMicroseconds[m_path] = m_clock.nsecsElapsed() / 1000;
        // Four space-separated fields: master table, Id, code, and 1 if Checkman is set, otherwise
        // 0. Verify accepts only lines with exactly four fields.
        m_log.write(QStringLiteral("%1 %2 %3 %4\n")
                        .arg(TDocumentTables::Kinds()[kind].Master)
                        .arg(bill.Id)
                        .arg(bill.Code)
                        .arg(bill.Checkman.isEmpty() ? 0 : 1)
                        .toUtf8());
        m_log.flush();
    }

    // Draws until it has count distinct Ids from 1..of, so count must not exceed of. Callers ask
    // for at most 4 of 12 materials and 3 of 6 orders.
    QList<int> Pick(int count, int of)
    {
        QList<int> picked;
        while (picked.size() < count) {
            const int id = 1 + int(m_random.bounded(of));
            if (!picked.contains(id))
                picked << id;
        }
        return picked;
    }
    // Whole quantities from 1 to 20.
    double Qty() { return 1 + int(m_random.bounded(20)); }
    // The current date at midnight.
    QDateTime Today() { return QDateTime(QDate::currentDate(), QTime(0, 0)); }

    RMaterialIn Receipt()
    {
        RMaterialIn bill;
        bill.BizDate = Today();
        bill.TypeId = 1;
        // One to four distinct materials per receipt.
        for (int material : Pick(1 + int(m_random.bounded(4)), MaterialCount)) {
            RMaterialIndl line;
            line.MaterialId = material;
            line.Qty = Qty();
            bill.Lines << line;
        }
        return bill;
    }
    RMaterialOut Issue()
    {
        RMaterialOut bill;
        bill.BizDate = Today();
        // Any of the six prepared orders.
        bill.TouchanId = 1 + int(m_random.bounded(OrderCount));
        // -1 one time in five, otherwise 1; product receipts below choose the same way.
        bill.SignId = m_random.bounded(5) == 0 ? -1 : 1;
        for (int material : Pick(1 + int(m_random.bounded(4)), MaterialCount)) {
            RMaterialOutdl line;
            line.MaterialId = material;
            line.Qty = Qty();
            bill.Lines << line;
        }
        return bill;
    }
    RProductIn ProductReceipt()
    {
        RProductIn bill;
        bill.BizDate = Today();
        bill.SignId = m_random.bounded(5) == 0 ? -1 : 1;
        // One to three distinct orders per product receipt.
        for (int order : Pick(1 + int(m_random.bounded(3)), OrderCount)) {
            RProductIndl line;
            line.TouchanId = order;
            line.Qty = Qty();
            bill.Lines << line;
        }
        return bill;
    }

    TMaterialsIn m_receipts;
    TMaterialsOut m_issues;
    TProductsIn m_products;
    QFile &m_log;
    QRandomGenerator m_random;
    TRecordingPrompter m_prompter;
    // Set by Begin and read by Log, so each duration is stored under the path it timed.
    QString m_path;
    QElapsedTimer m_clock;
    QHash<QString, qint64> m_lastMicroseconds;
    QString m_killPath;
    // -1 with no kill path; Begin then never reaches the kill, since only a matching path
    // decrements the count.
    int m_killCountdown = -1;
    int m_retries = 0;
    int m_deadlocks = 0;
    int m_busy = 0;
};

// What the logs say was committed last, by table and Id: the number and the audit state.
using TCommitted = QHash<QString, QHash<int, std::pair<QString, bool>>>;

// With `killed`, the writer of each log may have died between a commit and its log line: the last
// document of each log may then be one audit further on than its log says, and one saved
// document beyond the log may be stored.
int Verify(TDatabase &database, QStringList logs)
{
    // --killed can appear anywhere among the arguments; it is removed, and everything left is read
    // as a log path.
    const bool killed = logs.removeAll(QStringLiteral("--killed")) > 0;
    QStringList faults;
    TCommitted committed;
    // Per table, the Id of each log's last complete line; only that document's audit state may
    // differ from the log.
    QHash<QString, QSet<int>> inFlight;
    for (const QString &path : logs) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EError(QStringLiteral("无法读取日志 %1").arg(path));
        // Ids seen in this log, so a repeated Id in the same log is a later commit, while an Id
        // already claimed by another log is a fault.
        QHash<QString, QSet<int>> own;
        // Stays empty for a log with no complete line, so that log contributes nothing in flight.
        std::pair<QString, int> last;
        while (!file.atEnd()) {
            const QStringList parts = QString::fromUtf8(file.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // A line cut short by a kill names no commit.
            if (parts.size() != 4)
                continue;
            const int id = parts[1].toInt();
            if (committed[parts[0]].contains(id) && !own[parts[0]].contains(id))
                faults << QStringLiteral("%1 的 Id %2 出现在两个进程的日志中").arg(parts[0]).arg(id);
            own[parts[0]].insert(id);
            // Later lines overwrite earlier ones, so the last commit wins. The fourth field still
            // carries readLine's newline, which is why it is trimmed.
            committed[parts[0]][id] = {parts[2], parts[3].trimmed() == QLatin1String("1")};
            last = {parts[0], id};
        }
        if (killed && !last.first.isEmpty())
            inFlight[last.first].insert(last.second);
    }
    int documents = 0;
    int distinctCodes = 0;
    // Each kind's stored documents are read whole. Codes must be unique within one kind only.
    for (const TDocumentTables::TKind &kind : TDocumentTables::Kinds()) {
        // Material and product receipts both number "MI", each kind counting on its own.
        QSet<QString> codes;
        QHash<int, std::pair<QString, bool>> stored;
        QSqlQuery query = database.Select(QStringLiteral("select Id, Code, Checkman from %1").arg(kind.Master));
        while (query.next()) {
            const QString code = query.value(1).toString();
            // Audited means Checkman is not NULL.
            stored[query.value(0).toInt()] = {code, !query.value(2).isNull()};
            if (codes.contains(code))
                faults << QStringLiteral("%1 的单号 %2 重复").arg(kind.Master, code);
            codes.insert(code);
        }
        // These totals are taken over every kind, for the count check and the summary.
        documents += stored.size();
        distinctCodes += codes.size();
        const auto logged = committed.value(kind.Master);
        // A logged document missing from the database is a fault, and so is a stored code that
        // differs. A different audit state is a fault unless that Id is one of the in-flight last
        // documents.
        for (auto it = logged.cbegin(); it != logged.cend(); ++it) {
            if (!stored.contains(it.key()))
                faults << QStringLiteral("%1 的 Id %2 (%3) 已提交却不在数据库中")
                              .arg(kind.Master)
                              .arg(it.key())
                              .arg(it->first);
            else if (stored[it.key()].first != it->first
                     || (stored[it.key()].second != it->second && !inFlight.value(kind.Master).contains(it.key())))
                faults << QStringLiteral("%1 的 Id %2 与最后提交的不同: 存 %3/%4, 提交 %5/%6")
                              .arg(kind.Master).arg(it.key()).arg(stored[it.key()].first).arg(stored[it.key()].second)
                              .arg(it->first).arg(it->second);
        }
    }
    // Documents without lines and lines without a document, as TDocumentTables finds them.
    faults << TDocumentTables::Orphans(database);
    int logged = 0;
    for (const auto &ids : std::as_const(committed))
        logged += ids.size();
    // Documents stored but never logged. Without --killed there must be none; with it, at most one
    // per log. For example, three killed logs allow up to three saves that committed before their
    // log lines. A negative count means logged documents are missing.
    const int unlogged = documents - logged;
    if (unlogged < 0 || unlogged > (killed ? logs.size() : 0))
        faults << QStringLiteral("数据库中有 %1 张单据, 日志中提交了 %2 张").arg(documents).arg(logged);
    for (const QString &fault : std::as_const(faults))
        Out() << fault << Qt::endl;
    Out() << QStringLiteral("单据 %1 张(日志中已提交 %2 张), 各类单号 %3 个各不相同, 问题 %4 处.")
                 .arg(documents).arg(logged).arg(distinctCodes).arg(faults.size())
          << Qt::endl;
    // Problems found, even with no error, give Faults rather than Failed.
    return faults.isEmpty() ? Ok : Faults;
}

// The hint goes to stderr, and the caller returns Usage as the exit code.
int UsageError(const QString &text)
{
    Err() << text << Qt::endl << QStringLiteral("用 lanhe-drive --help 查看用法.") << Qt::endl;
    return Usage;
}

bool IsFile(const QString &connection)
{
    // Anything whose Provider is not PostgreSQL, including a string with no Provider, counts as a
    // file.
    return TConnectionString(connection).Value(QStringLiteral("Provider")) != QLatin1String("PostgreSQL");
}

// One path of TPathRun, which never returns but by an error; a new database file is made,
// never opened.
int KillPath(const QString &path, const QString &connection, const QString &logPath, quint32 seed, int rows,
             const QString &target)
{
    // Checked before the log is opened, so a usage error leaves the log untouched.
    if (path == QLatin1String("backup") && target.isEmpty())
        return UsageError(QStringLiteral("backup 需要 --target <备份文件>."));
    QFile log(logPath);
    if (!log.open(QIODevice::Append))
        throw EError(QStringLiteral("无法写日志 %1").arg(logPath));
    TPathRun run(log, seed);
    // For a file, the create path gets the file's Data Source before the session connects to it.
    if (path == QLatin1String("create") && IsFile(connection))
        run.CreateFile(TConnectionString(connection).Value(QStringLiteral("Data Source")));
    // The session connects as "sa" and refuses a newer database; if it fails, nothing is written.
    TAdminSession session;
    if (!session.Open(connection))
        return Failed;
    TDatabase &database = session.Db();
    // The import workbook is named after the log plus .xlsx, so it sits next to the log.
    if (path == QLatin1String("import"))
        run.Import(database, logPath + QStringLiteral(".xlsx"), rows);
    else if (path == QLatin1String("batch"))
        run.Batch(database);
    else if (path == QLatin1String("backup"))
        run.Backup(database, target);
    else if (path == QLatin1String("create"))
        run.Create(database);
    else
        run.Clear(database, path == QLatin1String("clear-all"));
}

// What the path promises after its kill, and every document whole; the faults on stdout.
int CheckPath(const QString &path, const QString &connection, const QString &logPath, const QString &target,
              const QString &scratch)
{
    // A plain connection, with no session and no operator, because the check only reads and
    // compares.
    TDatabase database(QStringLiteral("lanhe-drive"));
    if (!database.Open(connection))
        return Failed;
    // Built from the kill log, which tells it what the path was doing and whether it finished.
    const TPathCheck check(database, logPath);
    // Orphan documents and lines count as faults for every path.
    QStringList faults = TDocumentTables::Orphans(database);
    if (path == QLatin1String("import"))
        faults << check.Import();
    else if (path == QLatin1String("batch"))
        faults << check.Batch();
    else if (path == QLatin1String("clear") || path == QLatin1String("clear-all"))
        faults << check.Clear(path == QLatin1String("clear-all"));
    else if (path == QLatin1String("backup") && !target.isEmpty() && !scratch.isEmpty()) {
        // An empty database of the source's engine to restore into: a new file, or the server's
        // database of that name.
        TConnectionString other(connection);
        if (IsFile(connection)) {
            // The scratch file and its SQLite journal, WAL and shared-memory files are removed,
            // and an empty file is created, so the restore starts from nothing.
            for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(scratch + suffix);
            QFile empty(scratch);
            if (!empty.open(QIODevice::WriteOnly))
                throw EError(QStringLiteral("无法建立文件 %1").arg(scratch));
            other.SetValue(QStringLiteral("Data Source"), QDir::current().absoluteFilePath(scratch));
        } else {
            // On PostgreSQL, only the catalog changes, so the restore goes to a database of that
            // name on the same server.
            other.SetValue(QStringLiteral("Initial Catalog"), scratch);
        }
        TDatabase restored(QStringLiteral("lanhe-drive-scratch"));
        if (!restored.Open(other.Text()))
            return Failed;
        faults << check.Backup(target, restored);
    } else {
        return UsageError(QStringLiteral("检查 %1 的参数不对.").arg(path));
    }
    for (const QString &fault : std::as_const(faults))
        Out() << fault << Qt::endl;
    return faults.isEmpty() ? Ok : Faults;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The order is fixed: the command, then a path for kill or check, then option and value pairs,
    // then the connection, then anything else, such as verify's logs.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return UsageError(QStringLiteral("缺少命令."));
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help")) {
        Out() << QString::fromUtf8(HelpText);
        return Ok;
    }
    // A path is taken only when it is one of these names; otherwise it stays empty and kill or
    // check falls through to the usage error.
    const QStringList paths{"import", "batch", "backup", "clear", "clear-all", "create"};
    QString path;
    if ((command == QLatin1String("kill") || command == QLatin1String("check")) && !args.isEmpty() && paths.contains(args[0]))
        path = args.takeFirst();
    quint32 seed = 1;
    int count = 25;
    int rows = 2000;
    int materials = 0;
    QString logPath;
    QString login = QStringLiteral("drive");
    QString killPath;
    QString target;
    QString scratch;
    const QStringList options{"--seed", "--count", "--log", "--login", "--kill-during", "--rows", "--materials", "--target", "--scratch"};
    // Options come in pairs and stop at the first unknown word, so --killed stays in the arguments
    // for Verify. A trailing option without a value is left in place and makes the command's
    // argument check fail.
    while (args.size() >= 2 && options.contains(args[0])) {
        const QString option = args.takeFirst();
        const QString value = args.takeFirst();
        // Unparsable numbers become 0; a count of 0 runs no documents.
        if (option == QLatin1String("--seed"))
            seed = value.toUInt();
        else if (option == QLatin1String("--count"))
            count = value.toInt();
        else if (option == QLatin1String("--rows"))
            rows = value.toInt();
        else if (option == QLatin1String("--materials"))
            materials = value.toInt();
        else if (option == QLatin1String("--log"))
            logPath = value;
        else if (option == QLatin1String("--kill-during"))
            killPath = value;
        else if (option == QLatin1String("--target"))
            target = QDir::current().absoluteFilePath(value);
        else if (option == QLatin1String("--scratch"))
            scratch = value;
        else
            login = value;
    }
    const QString connection = TakeConnection(args);
    if (connection.isEmpty())
        return UsageError(QStringLiteral("需要一个数据库文件,或者 --postgres 和一个连接字符串."));
    try {
        // kill and check need a path, a log, and no leftover arguments; otherwise they fall
        // through to the usage error below.
        if (!path.isEmpty() && args.isEmpty() && !logPath.isEmpty()) {
            if (command == QLatin1String("kill"))
                return KillPath(path, connection, logPath, seed, rows, target);
            return CheckPath(path, connection, logPath, target, scratch);
        }
        TDatabase database(QStringLiteral("lanhe-drive"));
        if (!database.Open(connection))
            return Failed;
        // The documents are written, and the prepared stock received, by this operator.
        TOperator writer;
        writer.LoginId = login;
        writer.Rights = QStringLiteral(",9,,10,,11,");
        // Installed as both the current operator and the rights check. The guard, declared after
        // writer, clears both before writer is destroyed, including when an exception is thrown.
        CurrentOperator = &writer;
        TRightsCheck::SetCurrent(&writer);
        const auto loggedOut = qScopeGuard([] {
            CurrentOperator = nullptr;
            TRightsCheck::SetCurrent(nullptr);
        });
        // Each command accepts only its own argument shape; any mismatch falls to the usage error.
        if (command == QLatin1String("prepare") && args.isEmpty()) {
            Prepare(database, materials);
            return Ok;
        }
        if (command == QLatin1String("verify") && !args.isEmpty())
            return Verify(database, args);
        if (command == QLatin1String("run") && args.isEmpty() && !logPath.isEmpty()) {
            // Appended, so lines from earlier runs in the same log are kept.
            QFile log(logPath);
            if (!log.open(QIODevice::Append))
                throw EError(QStringLiteral("无法写日志 %1").arg(logPath));
            TDriver driver(database, log, seed);
            if (!killPath.isEmpty())
                driver.KillDuring(killPath);
            // A step that fails without being transient throws, and the handler below returns
            // Failed.
            driver.Run(count);
            return Ok;
        }
    } catch (const EError &error) {
        Err() << error.Message() << Qt::endl;
        return Failed;
    }
    // Reached when no command matched its arguments, including kill or check without a path, a
    // log, or with extra arguments.
    return UsageError(QStringLiteral("命令或参数不对: %1").arg(command));
}
