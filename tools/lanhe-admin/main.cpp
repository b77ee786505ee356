#include "core/eerror.h"
#include "core/tconnectionstring.h"
#include "core/tdatabase.h"
#include "documents/tdemodata.h"
#include "documents/tstockdrift.h"
#include "schema/tbackup.h"
#include "schema/tschema.h"
#include "schema/tschemachecker.h"
#include "schema/tschemacreator.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <termios.h>
#include <unistd.h>

namespace {

// Exit codes, as --help explains them.
enum TExit { Ok = 0, Incomplete = 1, Usage = 2, Failed = 3 };

const char *HelpText = R"(用法:
  lanhe-admin create <数据库文件>
      新建一个嵌入式(SQLite)数据库文件,含全部表、视图和初始数据.
      文件不存在时建立它;已有的文件必须是空的,否则不做任何改动.
      旧版 Access 数据库文件不能直接使用,请用升级命令导入新的数据库.
  lanhe-admin create --demo <数据库文件>
  lanhe-admin create --demo --postgres "<连接字符串>"
      同上, 再放入演示数据: 原料和产品分类、两百多种原料、产品及其 BOM、各种状态的生产单、
      申购单和一个月的入库、领料、成品入库单据(大多已审核), 库存由单据算出, 有几种原料缺料.
  lanhe-admin create --postgres "<连接字符串>"
      在 PostgreSQL 服务器上已建好的空数据库中新建全部表、视图和初始数据.
      连接字符串如: "Data Source=主机;Port=5432;Initial Catalog=数据库;User ID=用户;"
      该数据库中已有表或视图时不做任何改动. 需要服务器自带的扩展 citext 和 pg_trgm,
      连接的用户须是该数据库的所有者.
  lanhe-admin check <数据库文件>
  lanhe-admin check --postgres "<连接字符串>"
      检查数据库: 数据库文件是否损坏(SQLite 的 integrity_check), 数据库版本是否比本程序新,
      是否含有本程序需要的全部表、视图、列和索引(逐一列出缺少的). 只读打开, 不改动任何内容.
      PostgreSQL 没有检查数据文件的命令, 只检查版本和表、视图、列、索引.
  lanhe-admin stock check <数据库文件>
  lanhe-admin stock check --postgres "<连接字符串>"
      按已审核的单据重新计算每个材料的库存(Stock)和在途(Apps)、每张申购单的到货数量和日期、
      每张生产单的完工数量(ComQty), 逐一列出与数据库中存储的值不同的地方. 只读, 不改动任何内容.
  lanhe-admin stock fix <数据库文件>
  lanhe-admin stock fix --postgres "<连接字符串>"
      同上, 并在一个事务中把重新计算的值写入数据库.
  lanhe-admin backup <数据库文件> <备份文件>
  lanhe-admin backup --postgres "<连接字符串>" <备份文件>
      把整个数据库备份到备份文件: SQLite 用数据库自带的在线备份(程序运行时也可以), 备份文件
      通过完整性检查后才替换同名的旧文件; PostgreSQL 用本机的 pg_dump(版本不能比服务器旧).
      备份文件不能是正在使用的数据库文件本身.
  lanhe-admin restore <数据库文件> <备份文件>
  lanhe-admin restore --postgres "<连接字符串>" <备份文件>
      用备份文件替换整个数据库. 先检查备份文件: 必须是本系统数据库的备份, 没有损坏, 版本不比
      本程序新; 不合格时数据库不做任何改动. PostgreSQL 用本机的 pg_restore, 在一个事务中完成,
      还有其他连接使用该数据库时拒绝恢复. 恢复后请重新启动各工作站上的程序.
  lanhe-admin --help
      显示本说明.

PostgreSQL 的密码不能写在命令行的连接字符串里(本机的其他用户能看到命令行):
  请设置环境变量 PGPASSWORD; 没有设置时, 在终端上运行会询问密码(不显示输入),
  否则不用密码连接.

退出码: 0 成功; 1 检查发现缺少的表、视图、列或索引, 或库存核对发现差异; 2 命令用法错误;
        3 连接、新建、检查、备份或恢复失败, 数据库文件已损坏, 或数据库版本比本程序新.
)";
QTextStream &Out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &Err()
{
    static QTextStream stream(stderr);
    return stream;
}

int UsageError(const QString &text)
{
    Err() << text << Qt::endl << QStringLiteral("用 lanhe-admin --help 查看用法.") << Qt::endl;
    return Usage;
}

// The database the arguments name: a file, or a PostgreSQL connection string.
struct TTarget
{
    QString File;
    QString Connection;
    QString Error;

    QString Name() const
    {
        if (!File.isEmpty())
            return QDir::toNativeSeparators(File);
        const TConnectionString parts(Connection);
        return parts.Value(QStringLiteral("Initial Catalog")) + QLatin1Char('@') + parts.Value(QStringLiteral("Data Source"));
    }
};

// The password of a PostgreSQL connection: PGPASSWORD, or asked for without echo when a person
// runs the tool at a terminal; none otherwise.
QString Password()
{
    if (qEnvironmentVariableIsSet("PGPASSWORD"))
        return qEnvironmentVariable("PGPASSWORD");
    if (!isatty(STDIN_FILENO))
        return QString();
    Err() << QStringLiteral("PostgreSQL 密码: ") << Qt::flush;
    termios saved{};
    const bool hidden = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hidden) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (hidden)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    Err() << Qt::endl;
    return password;
}

TTarget Target(const QStringList &args)
{
    TTarget target;
    if (args.size() == 2 && args[0] == QLatin1String("--postgres")) {
        TConnectionString parts(args[1].trimmed());
        const QString provider = QStringLiteral("Provider");
        if (parts.Has(provider) && parts.Value(provider).compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) != 0) {
            target.Error = QStringLiteral("--postgres 的连接字符串只能用于 PostgreSQL (Provider=PostgreSQL).");
        } else if (!parts.Value(QStringLiteral("Password")).isEmpty()) {
            target.Error = QStringLiteral("密码不能写在命令行上(本机的其他用户能看到命令行). "
                                          "请从连接字符串中去掉 Password, 用环境变量 PGPASSWORD 给出密码.");
        } else {
            target.Connection = parts.Text();
            if (!parts.Has(provider))
                target.Connection.prepend(QStringLiteral("Provider=PostgreSQL;"));
        }
    } else if (args.size() == 1 && !args[0].startsWith(QLatin1String("--"))) {
        target.File = QDir::cleanPath(QDir::current().absoluteFilePath(args[0]));
    } else {
        target.Error = QStringLiteral("需要一个数据库文件,或者 --postgres 和一个连接字符串.");
    }
    return target;
}

// The connection string to open: a file's, read-only when asked, or the server's with its password.
QString Connection(const TTarget &target, bool readOnly)
{
    if (!target.File.isEmpty())
        return TSchemaCreator::FileConnectionString(target.File, readOnly);
    TConnectionString parts(target.Connection);
    parts.SetValue(QStringLiteral("Password"), Password());
    return parts.Text();
}

int Create(QStringList args)
{
    const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    const TTarget target = Target(args);
    if (!target.Error.isEmpty())
        return UsageError(target.Error);
    if (!target.File.isEmpty())
        TSchemaCreator::CreateFile(target.File, TSchema::Current());
    TDatabase database(QStringLiteral("lanhe-admin"));
    if ((demo || target.File.isEmpty()) && !database.Open(Connection(target, false)))
        return Failed;
    if (target.File.isEmpty())
        TSchemaCreator(database).Create(TSchema::Current());
    Out() << QStringLiteral("已新建数据库 %1 (结构版本 %2).").arg(target.Name()).arg(TSchema::Current().Version) << Qt::endl;
    if (demo) {
        TDemoData(database).Fill(QDate::currentDate());
        Out() << QStringLiteral("已放入演示数据: 一家小机电设备厂一个月的资料和单据.") << Qt::endl;
    }
    return Ok;
}

int Check(const QStringList &args)
{
    const TTarget target = Target(args);
    if (!target.Error.isEmpty())
        return UsageError(target.Error);
    TDatabase database(QStringLiteral("lanhe-admin"));
    if (!database.Open(Connection(target, true)))
        return Failed;
    // A damaged file cannot be judged by what its catalogue claims.
    const QStringList damage = TSchemaChecker::Damage(database);
    if (!damage.isEmpty()) {
        for (const QString &fault : damage)
            Out() << fault << Qt::endl;
        Err() << QStringLiteral("数据库 %1 已损坏, 请用备份恢复.").arg(target.Name()) << Qt::endl;
        return Failed;
    }
    const TSchema &schema = TSchema::Current();
    TSchemaChecker::RefuseNewer(database, schema);
    const QStringList problems = TSchemaChecker::Check(database, schema);
    if (!problems.isEmpty()) {
        for (const QString &problem : problems)
            Out() << problem << Qt::endl;
        Err() << QStringLiteral("数据库 %1 不完整: 缺少 %2 项.").arg(target.Name()).arg(problems.size()) << Qt::endl;
        return Incomplete;
    }
    if (database.Engine() == TEngine::PostgreSql)
        Out() << QStringLiteral("PostgreSQL 没有检查数据文件的命令, 只检查了版本和表、视图、列、索引.") << Qt::endl;
    Out() << QStringLiteral("数据库 %1 完整 (结构版本 %2).").arg(target.Name()).arg(TSchemaChecker::StoredVersion(database, schema))
          << Qt::endl;
    return Ok;
}

int Stock(QStringList args)
{
    if (args.isEmpty() || (args[0] != QLatin1String("check") && args[0] != QLatin1String("fix")))
        return UsageError(QStringLiteral("stock 后面要用 check 或 fix."));
    const bool fix = args.takeFirst() == QLatin1String("fix");
    const TTarget target = Target(args);
    if (!target.Error.isEmpty())
        return UsageError(target.Error);
    TDatabase database(QStringLiteral("lanhe-admin"));
    if (!database.Open(Connection(target, !fix)))
        return Failed;
    TSchemaChecker::RefuseNewer(database);
    TStockDrift drift(database);
    const QList<TStockDrift::TDifference> differences = fix ? drift.Fix() : drift.Check();
    for (const TStockDrift::TDifference &difference : differences)
        Out() << difference.Text() << Qt::endl;
    if (fix) {
        Out() << QStringLiteral("数据库 %1: 已修正 %2 处.").arg(target.Name()).arg(differences.size()) << Qt::endl;
        return Ok;
    }
    if (!differences.isEmpty()) {
        Err() << QStringLiteral("数据库 %1: %2 处与单据不符, 可用 lanhe-admin stock fix 修正.").arg(target.Name()).arg(differences.size())
              << Qt::endl;
        return Incomplete;
    }
    Out() << QStringLiteral("数据库 %1: 库存、在途、到货和完工数量与单据一致.").arg(target.Name()) << Qt::endl;
    return Ok;
}

// backup and restore: the database, then the backup file.
int BackupOrRestore(QStringList args, bool restore)
{
    if (args.size() < 2)
        return UsageError(restore ? QStringLiteral("restore 需要数据库和备份文件.") : QStringLiteral("backup 需要数据库和备份文件."));
    const QString file = QDir::current().absoluteFilePath(args.takeLast());
    const TTarget target = Target(args);
    if (!target.Error.isEmpty())
        return UsageError(target.Error);
    TDatabase database(QStringLiteral("lanhe-admin"));
    if (!database.Open(Connection(target, false)))
        return Failed;
    TSchemaChecker::RefuseNewer(database);
    if (restore) {
        TBackup(database).RestoreFrom(file);
        Out() << QStringLiteral("已用 %1 恢复数据库 %2.").arg(QDir::toNativeSeparators(file), target.Name()) << Qt::endl;
    } else {
        TBackup(database).BackupTo(file);
        Out() << QStringLiteral("已把数据库 %1 备份到 %2.").arg(target.Name(), QDir::toNativeSeparators(file)) << Qt::endl;
    }
    return Ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return UsageError(QStringLiteral("缺少命令."));
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        Out() << QString::fromUtf8(HelpText);
        return Ok;
    }
    try {
        if (command == QLatin1String("create"))
            return Create(args);
        if (command == QLatin1String("check"))
            return Check(args);
        if (command == QLatin1String("stock"))
            return Stock(args);
        if (command == QLatin1String("backup") || command == QLatin1String("restore"))
            return BackupOrRestore(args, command == QLatin1String("restore"));
    } catch (const EError &error) {
        Err() << error.Message() << Qt::endl;
        return Failed;
    }
    return UsageError(QStringLiteral("未知的命令: %1").arg(command));
}
