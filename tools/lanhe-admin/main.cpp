/*
 * Command-line administration tool for the program's database, which is either an SQLite file or a
 * PostgreSQL database named by a connection string. main takes the first argument as the command
 * and hands the rest to one handler. Each handler takes its own options and trailing file
 * arguments off the list, passes what is left to Target, opens the database through Connection,
 * does its work and returns a TExit code. Handlers check their arguments before connecting, so a
 * usage error never prompts for a password, and any EError thrown in a handler becomes exit code 3
 * in main.
 */
#include "core/eerror.h"
#include "core/tconnectionstring.h"
#include "core/tdatabase.h"
#include "core/tsqldataset.h"
#include "documents/tdemodata.h"
#include "documents/tstockdrift.h"
#include "grids/tdataexporter.h"
#include "grids/texporttable.h"
#include "grids/tseparatedtextwriter.h"
#include "masterdata/tgoodsimport.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/tproductset.h"
#include "production/tmrlset.h"
#include "production/ttouchanimport.h"
#include "production/ttouchanset.h"
#include "schema/tbackup.h"
#include "schema/tschema.h"
#include "schema/tschemachecker.h"
#include "schema/tschemacreator.h"
#include "tadminsession.h"
#include "tsheetimport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <termios.h>
#include <unistd.h>

namespace {

// Exit codes, as --help explains them.
enum TExit { Ok = 0, Incomplete = 1, Usage = 2, Failed = 3 };

// Stored as UTF-8 in the source and decoded with fromUtf8 when printed.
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
  lanhe-admin import materials|products <数据库文件> <表格文件> [--sheet 工作表]
  lanhe-admin import materials|products --postgres "<连接字符串>" <表格文件> [--sheet 工作表]
      把表格文件(.xlsx、.xls 或 .csv)中的原料或产品导入数据库, 与导入向导相同: 第一行是标题,
      标题与字段名称相同的列自动对应(名称是公司设定的, 分类列的标题为 分类编码(Id号)), 其他列不导入;
      其后每一行是一条新资料(空行也导入为一条空资料). 不用 --sheet 时读第一个工作表.
      先检查全部行: 不能转换的值、过长的文字都列出行号和列名, 这时什么都不存入; 全部合格后
      在一个事务中存入. 命令行以系统管理员 sa 的身份工作, 不检查操作员的权限.
  lanhe-admin import orders <数据库文件> <表格文件> [--sheet 工作表]
  lanhe-admin import orders --postgres "<连接字符串>" <表格文件> [--sheet 工作表]
      导入生产单, 与生产单导入向导相同: 标题为产品编号名称和"投产数量"的两列, 每一行编号
      对应一个产品的行生成一张新生产单(状态为空), 编号为空或不对应产品的行不导入(会说明有几行).
      数量不是数值时列出行号和列名, 什么都不存入.
  lanhe-admin export <数据库文件> <表或视图> <文件.xlsx|文件.csv>
  lanhe-admin export --postgres "<连接字符串>" <表或视图> <文件.xlsx|文件.csv>
      把本系统数据库中的一个表或视图(名称不分大小写)的全部行导出, 与导出向导写的文件相同:
      第一行是列名; .csv 用逗号分隔、GBK 编码, 含逗号、引号或换行的值加引号; .xlsx 是
      一个工作表的 Excel 工作簿. 二进制列不导出. 只读, 不改动数据库.
  lanhe-admin requirements <数据库文件> [--status 状态] [--out 文件]
  lanhe-admin requirements --postgres "<连接字符串>" [--status 状态] [--out 文件]
      物料需求清单(与"物料需求"窗口的计算相同)以 CSV 输出: 第一行是窗口的列标题, 每种物料
      一行, 有短缺时"短缺"列是负数. 默认计算状态为"执行"的生产单, --status 可改为"暂停"
      或"完工". 输出到标准输出(UTF-8); 用 --out 时写入文件(与导出的 CSV 文件相同, GBK 编码).
  lanhe-admin --help
      显示本说明.

PostgreSQL 的密码不能写在命令行的连接字符串里(本机的其他用户能看到命令行):
  请设置环境变量 PGPASSWORD; 没有设置时, 在终端上运行会询问密码(不显示输入),
  否则不用密码连接.

退出码: 0 成功; 1 检查发现缺少的表、视图、列或索引, 或库存核对发现差异; 2 命令用法错误;
        3 连接、新建、检查、备份、恢复、导入或导出失败(导入时说明出错的行和列), 数据库文件
        已损坏, 或数据库版本比本程序新.
)";
// One stream per process, made on first use; QTextStream buffers, so output appears on Qt::endl or
// Qt::flush.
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

// Every usage error adds the pointer to --help and gives exit code 2.
int UsageError(const QString &text)
{
    Err() << text << Qt::endl << QStringLiteral("用 lanhe-admin --help 查看用法.") << Qt::endl;
    return Usage;
}

// The database the arguments name: a file, or a PostgreSQL connection string.
struct TTarget
{
    // Target sets exactly one of File, Connection and Error.
    QString File;
    QString Connection;
    QString Error;

    // For a server this is catalogue@host: "Initial Catalog=stock;Data Source=db1" gives
    // stock@db1.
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
    // A set but empty PGPASSWORD still counts, giving an empty password without a prompt.
    if (qEnvironmentVariableIsSet("PGPASSWORD"))
        return qEnvironmentVariable("PGPASSWORD");
    // Without a terminal on stdin, as in a script or a pipe, there is nobody to ask.
    if (!isatty(STDIN_FILENO))
        return QString();
    // The prompt goes to stderr, so stdout, which may carry CSV, stays clean.
    Err() << QStringLiteral("PostgreSQL 密码: ") << Qt::flush;
    termios saved{};
    // If the terminal settings cannot be read, the password is still read, only with echo on.
    const bool hidden = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hidden) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards input typed before the prompt.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (hidden)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The hidden Enter echoed no newline, so one is written.
    Err() << Qt::endl;
    return password;
}

// Accepts exactly --postgres plus a string, or exactly one argument not starting with --; anything
// else, such as a leftover option or two files, is a usage error.
TTarget Target(const QStringList &args)
{
    TTarget target;
    if (args.size() == 2 && args[0] == QLatin1String("--postgres")) {
        TConnectionString parts(args[1].trimmed());
        const QString provider = QStringLiteral("Provider");
        // A Provider naming another engine is refused; when none is given, one is prepended below.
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
        // Relative paths resolve against the current directory and are normalised:
        // data/../stock.db becomes stock.db in the current directory.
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
    // The password is fetched only here, when a connection is really made, never during argument
    // checks.
    parts.SetValue(QStringLiteral("Password"), Password());
    return parts.Text();
}

int Create(QStringList args)
{
    // --demo may stand anywhere; removing every copy leaves only the target for Target.
    const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    const TTarget target = Target(args);
    if (!target.Error.isEmpty())
        return UsageError(target.Error);
    // A file gets its whole schema without a connection being opened here.
    if (!target.File.isEmpty())
        TSchemaCreator::CreateFile(target.File, TSchema::Current());
    TDatabase database(QStringLiteral("lanhe-admin"));
    // A file without --demo needs no connection at all; a server always does, because its schema
    // is created through the open database.
    if ((demo || target.File.isEmpty()) && !database.Open(Connection(target, false)))
        return Failed;
    if (target.File.isEmpty())
        TSchemaCreator(database).Create(TSchema::Current());
    Out() << QStringLiteral("已新建数据库 %1 (结构版本 %2).").arg(target.Name()).arg(TSchema::Current().Version) << Qt::endl;
    if (demo) {
        // Demo documents are dated from today.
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
    // Opened read-only, since check never writes.
    if (!database.Open(Connection(target, true)))
        return Failed;
    // A damaged file cannot be judged by what its catalogue claims.
    const QStringList damage = TSchemaChecker::Damage(database);
    // Damage is reported with exit code 3 before any catalogue check.
    if (!damage.isEmpty()) {
        for (const QString &fault : damage)
            Out() << fault << Qt::endl;
        Err() << QStringLiteral("数据库 %1 已损坏, 请用备份恢复.").arg(target.Name()) << Qt::endl;
        return Failed;
    }
    const TSchema &schema = TSchema::Current();
    // A newer stored version is refused before its catalogue is compared with this program's
    // schema.
    TSchemaChecker::RefuseNewer(database, schema);
    const QStringList problems = TSchemaChecker::Check(database, schema);
    if (!problems.isEmpty()) {
        for (const QString &problem : problems)
            Out() << problem << Qt::endl;
        Err() << QStringLiteral("数据库 %1 不完整: 缺少 %2 项.").arg(target.Name()).arg(problems.size()) << Qt::endl;
        // Missing items give exit code 1, not 3.
        return Incomplete;
    }
    if (database.Engine() == TEngine::PostgreSql)
        Out() << QStringLiteral("PostgreSQL 没有检查数据文件的命令, 只检查了版本和表、视图、列、索引.") << Qt::endl;
    // The version printed is the one stored in the database.
    Out() << QStringLiteral("数据库 %1 完整 (结构版本 %2).").arg(target.Name()).arg(TSchemaChecker::StoredVersion(database, schema))
          << Qt::endl;
    return Ok;
}

int Stock(QStringList args)
{
    // The subcommand must come first, before the target.
    if (args.isEmpty() || (args[0] != QLatin1String("check") && args[0] != QLatin1String("fix")))
        return UsageError(QStringLiteral("stock 后面要用 check 或 fix."));
    const bool fix = args.takeFirst() == QLatin1String("fix");
    const TTarget target = Target(args);
    if (!target.Error.isEmpty())
        return UsageError(target.Error);
    TDatabase database(QStringLiteral("lanhe-admin"));
    // check opens the database read-only; fix needs to write.
    if (!database.Open(Connection(target, !fix)))
        return Failed;
    TSchemaChecker::RefuseNewer(database);
    TStockDrift drift(database);
    // Fix returns the differences it corrected and Check the ones it found, so both print the same
    // kind of list.
    const QList<TStockDrift::TDifference> differences = fix ? drift.Fix() : drift.Check();
    for (const TStockDrift::TDifference &difference : differences)
        Out() << difference.Text() << Qt::endl;
    if (fix) {
        Out() << QStringLiteral("数据库 %1: 已修正 %2 处.").arg(target.Name()).arg(differences.size()) << Qt::endl;
        // Fixing always ends with 0, whatever it found.
        return Ok;
    }
    if (!differences.isEmpty()) {
        Err() << QStringLiteral("数据库 %1: %2 处与单据不符, 可用 lanhe-admin stock fix 修正.").arg(target.Name()).arg(differences.size())
              << Qt::endl;
        // Differences found by check give exit code 1.
        return Incomplete;
    }
    Out() << QStringLiteral("数据库 %1: 库存、在途、到货和完工数量与单据一致.").arg(target.Name()) << Qt::endl;
    return Ok;
}

// backup and restore: the database, then the backup file.
int BackupOrRestore(QStringList args, bool restore)
{
    // At least the target and the backup file; a --postgres target makes three.
    if (args.size() < 2)
        return UsageError(restore ? QStringLiteral("restore 需要数据库和备份文件.") : QStringLiteral("backup 需要数据库和备份文件."));
    // The backup file is always the last argument: backup --postgres "<string>" b.bak leaves
    // --postgres and the string for Target.
    const QString file = QDir::current().absoluteFilePath(args.takeLast());
    const TTarget target = Target(args);
    if (!target.Error.isEmpty())
        return UsageError(target.Error);
    TDatabase database(QStringLiteral("lanhe-admin"));
    // Opened writable in both directions.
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

// Takes "--name value" out of the arguments: the value, or `fallback` without the option. A
// name without a value, or given twice, sets `error`.
QString TakeOption(QStringList &args, const QString &name, QString &error, const QString &fallback = QString())
{
    // Only the first occurrence is used; a different lastIndexOf means the option was given twice.
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return fallback;
    // An option given as the last argument has no value: ["a.db","--sheet"] sets the error.
    if (at + 1 >= args.size() || args.lastIndexOf(name) != at) {
        error = QStringLiteral("%1 后面要写一个值, 且只能写一次.").arg(name);
        return fallback;
    }
    const QString value = args.at(at + 1);
    // The name and value are removed so the rest can go to Target: ["a.db","--sheet","S1"] returns
    // S1 and leaves ["a.db"].
    args.remove(at, 2);
    return value;
}

// import materials|products|orders: the database, then the workbook; the sheet as an option.
int Import(QStringList args)
{
    QString error;
    // Taken first, so --sheet may stand anywhere among the arguments.
    const QString sheetName = TakeOption(args, QStringLiteral("--sheet"), error);
    if (!error.isEmpty())
        return UsageError(error);
    const QStringList kinds{QStringLiteral("materials"), QStringLiteral("products"), QStringLiteral("orders")};
    if (args.isEmpty() || !kinds.contains(args[0]))
        return UsageError(QStringLiteral("import 后面要用 materials、products 或 orders."));
    const QString kind = args.takeFirst();
    if (args.size() < 2)
        return UsageError(QStringLiteral("import 需要数据库和表格文件."));
    // For import orders a.db t.xlsx: kind orders, file t.xlsx, and a.db left for Target.
    const QString file = QDir::current().absoluteFilePath(args.takeLast());
    const TTarget target = Target(args);
    if (!target.Error.isEmpty())
        return UsageError(target.Error);

    const TSheetImport sheet(file, sheetName);
    TAdminSession session;
    if (!session.Open(Connection(target, false)))
        return Failed;
    // Captions are loaded once the session is open and before any set is made.
    LoadCaptions();
    if (kind == QLatin1String("orders")) {
        TTouchanSet orders;
        TTouchanImport import(orders);
        // Preview fills the import from the sheet and Store then saves it, so nothing is stored
        // when Preview throws.
        sheet.Preview(import);
        import.Store();
        Out() << QStringLiteral("已从 %1 导入 %2 张生产单到数据库 %3.")
                     .arg(QDir::toNativeSeparators(file))
                     .arg(orders.RecordCount())
                     .arg(target.Name())
              << Qt::endl;
        // Sheet rows beyond the orders created were skipped: 12 rows and 9 orders print 3.
        if (const qsizetype left = sheet.RowCount() - orders.RecordCount(); left > 0)
            Out() << QStringLiteral("%1 行没有产品编号或编号不对应任何产品, 未导入.").arg(left) << Qt::endl;
        return Ok;
    }
    TMaterialSet materials;
    TProductSet products;
    // Both sets are made, but the import works only on the one the kind names.
    TGoodsImport import = kind == QLatin1String("materials") ? TGoodsImport(materials) : TGoodsImport(products);
    sheet.Preview(import);
    import.Store();
    Out() << QStringLiteral("已从 %1 导入 %2 条%3到数据库 %4.")
                 .arg(QDir::toNativeSeparators(file))
                 .arg(import.Set().RecordCount())
                 .arg(kind == QLatin1String("materials") ? QStringLiteral("原料") : QStringLiteral("产品"), target.Name())
          << Qt::endl;
    return Ok;
}

// The spelling the schema gives a table or view, whatever case it was typed in; empty for a
// name the schema does not know. With it, the key columns to sort by (none for a view).
QString SchemaName(const QString &typed, QStringList &keys)
{
    const TSchema &schema = TSchema::Current();
    for (const TSchema::TTable &table : schema.Tables) {
        // Case-insensitive: any capitalisation of a table's name finds it and returns the schema's
        // spelling.
        if (table.Name.compare(typed, Qt::CaseInsensitive) != 0)
            continue;
        for (const TSchema::TColumn &column : table.Columns) {
            // Key columns in schema order, giving the export a stable row order.
            if (column.Key)
                keys << column.Name;
        }
        return table.Name;
    }
    // Views are searched only after tables, and they add no keys.
    for (const TSchema::TView &view : schema.Views) {
        if (view.Name.compare(typed, Qt::CaseInsensitive) == 0)
            return view.Name;
    }
    // An empty result is how Export recognises an unknown name.
    return QString();
}

// The column names as the schema spells them, so that both engines write the same header.
QString SchemaColumn(const QString &relation, const QString &field)
{
    const TSchema &schema = TSchema::Current();
    QStringList names;
    for (const TSchema::TTable &table : schema.Tables) {
        // relation already has the schema's spelling, so an exact compare is enough.
        if (table.Name == relation) {
            for (const TSchema::TColumn &column : table.Columns)
                names << column.Name;
        }
    }
    for (const TSchema::TView &view : schema.Views) {
        if (view.Name == relation)
            names = view.ColumnNames();
    }
    for (const QString &name : names) {
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return name;
    }
    // A field the schema does not list keeps the name the engine gave it.
    return field;
}

// export: the database, then the table or view, then the file, whose suffix names the format.
int Export(QStringList args)
{
    if (args.size() < 3)
        return UsageError(QStringLiteral("export 需要数据库、表或视图的名称和导出文件."));
    const QString file = QDir::current().absoluteFilePath(args.takeLast());
    // Parsed from the end: the file last, the table or view before it, and the rest is the target.
    const QString typed = args.takeLast();
    const TTarget target = Target(args);
    if (!target.Error.isEmpty())
        return UsageError(target.Error);
    QStringList keys;
    const QString relation = SchemaName(typed, keys);
    if (relation.isEmpty())
        return UsageError(QStringLiteral("本系统的数据库中没有名为 %1 的表或视图.").arg(typed));
    // Checked before connecting, and lower-cased so .CSV is accepted too.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != QLatin1String("csv") && suffix != QLatin1String("xlsx"))
        return UsageError(QStringLiteral("导出文件的扩展名要用 .xlsx 或 .csv."));

    TAdminSession session;
    // A read-only session, since export writes nothing.
    if (!session.Open(Connection(target, true)))
        return Failed;
    TSqlDataSet rows;
    // Keys A and B give " order by A,B"; views have no keys and stay unordered.
    const QString order = keys.isEmpty() ? QString() : QStringLiteral(" order by ") + keys.join(QLatin1Char(','));
    rows.Open(QStringLiteral("select * from %1%2").arg(relation, order));
    std::vector<TExportTable::TColumn> columns;
    for (TField *field : TDataExporter::OfferedFields(rows))
        columns.push_back({SchemaColumn(relation, field->FieldName()), field});
    const TExportTable table(&rows, std::move(columns));
    TDataExporter::Write(suffix == QLatin1String("csv") ? TDataExporter::Csv : TDataExporter::Workbook, file, table);
    Out() << QStringLiteral("已把 %1 的 %2 行导出到 %3.")
                 .arg(relation)
                 .arg(table.RowCount())
                 .arg(QDir::toNativeSeparators(file))
          << Qt::endl;
    return Ok;
}

// requirements: the database; the state of the orders and the output file as options.
int Requirements(QStringList args)
{
    QString error;
    // Running orders by default; both options share one error text, so a mistake in either stops
    // the command.
    const QString status = TakeOption(args, QStringLiteral("--status"), error, TTouchanSet::Running);
    const QString out = TakeOption(args, QStringLiteral("--out"), error);
    if (!error.isEmpty())
        return UsageError(error);
    // Only the three order states are accepted.
    if (!QStringList{TTouchanSet::Running, TTouchanSet::Paused, TTouchanSet::Completed}.contains(status))
        return UsageError(QStringLiteral("--status 只能是 %1、%2 或 %3.")
                              .arg(TTouchanSet::Running, TTouchanSet::Paused, TTouchanSet::Completed));
    const TTarget target = Target(args);
    if (!target.Error.isEmpty())
        return UsageError(target.Error);

    TAdminSession session;
    if (!session.Open(Connection(target, false)))
        return Failed;
    LoadCaptions();
    TMRLSet requirements;
    requirements.Load(status);
    // The columns the requirement window shows, under its captions.
    std::vector<TExportTable::TColumn> columns;
    for (int index = 0; index < requirements.FieldCount(); ++index) {
        const TField *field = requirements.Field(index);
        // Hidden fields are left out, matching the window's columns.
        if (field->Visible())
            columns.push_back({field->DisplayLabel(), field});
    }
    const TExportTable table(&requirements, std::move(columns));
    // With --out the CSV goes to the file and the summary to stderr; without it, stdout carries
    // only the CSV.
    if (!out.isEmpty()) {
        const QString file = QDir::current().absoluteFilePath(out);
        TSeparatedTextWriter::Write(file, table, QLatin1Char(','));
        Err() << QStringLiteral("已把 %1 种物料的需求写入 %2.").arg(table.RowCount()).arg(QDir::toNativeSeparators(file))
              << Qt::endl;
        return Ok;
    }
    // Header first, then one line per row; '\n' avoids a flush per line, so the stream is flushed
    // once at the end.
    Out() << TSeparatedTextWriter::Line(table.Captions(), QLatin1Char(',')) << '\n';
    table.ForEachRow([](const QStringList &values) { Out() << TSeparatedTextWriter::Line(values, QLatin1Char(',')) << '\n'; });
    Out() << Qt::flush;
    return Ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program name is dropped; the first remaining argument is the command.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return UsageError(QStringLiteral("缺少命令."));
    const QString command = args.takeFirst();
    // Help needs no database and is handled outside the try.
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
        if (command == QLatin1String("import"))
            return Import(args);
        if (command == QLatin1String("export"))
            return Export(args);
        if (command == QLatin1String("requirements"))
            return Requirements(args);
    } catch (const EError &error) {
        // A refused right or a failed query has already said why.
        if (!error.Message().isEmpty())
            Err() << error.Message() << Qt::endl;
        // Any EError from a handler ends with exit code 3.
        return Failed;
    }
    // Reached only when no command matched.
    return UsageError(QStringLiteral("未知的命令: %1").arg(command));
}
