/*
 * Verifies the database TSchemaCreator builds from TSchema::Current on every engine. Its tables,
 * views and columns must match the description, and it must hold only the starting rows. Its rules
 * must refuse removing referenced rows yet accept what the program legitimately stores. Frequent
 * lookups must use indexes, names and login ids must match in any letter case, text lengths must
 * be enforced, and dates must compare in order. TSchemaChecker is checked for naming every missing
 * piece, and TSchemaCreator for refusing non-empty databases and rolling back a failed creation.
 */
#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "schema/tdbcatalog.h"
#include "schema/treadyupgradescript.h"
#include "schema/tschema.h"
#include "schema/tschemachecker.h"
#include "schema/tschemacreator.h"
#include "support/tschemadbtest.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const TSchema &Schema()
{
    return TSchema::Current();
}

class TNewDatabaseTest : public TSchemaDbTest
{
protected:
    // First column of the first row, or a null QVariant when there is no row.
    QVariant Value(const QString &sql, const TDBParameters &params = {})
    {
        QSqlQuery query = Db().Select(sql, params);
        return query.next() ? query.value(0) : QVariant();
    }

    // from may carry a where clause, e.g. Count("operator where LoginId=:LoginId", ...).
    int Count(const QString &from, const TDBParameters &params = {})
    {
        return Value("select count(*) from " + from, params).toInt();
    }

    // A class tree with one sub-class on each side, a material and a product filed under them.
    void AddGoods()
    {
        // Material 1 is filed under sub-class '0101' and product 1 under '01'; later steps refer
        // to both by Id 1.
        Db().Execute("insert into materialclass (Code, Name) values ('01', '钢材')");
        Db().Execute("insert into materialclass (Code, Name) values ('0101', '圆钢')");
        Db().Execute("insert into productclass (Code, Name) values ('01', '成品')");
        Db().ExecSQL("insert into Materials (Id, ClassId, Code, Name, S1, Price) values (1, '0101', 'M-1', :Name, 'φ10', 4)",
                     {{"Name", QStringLiteral("圆钢")}});
        Db().Execute("insert into Products (Id, ClassId, Code, Name, F1) values (1, '01', 'P-1', '支架', 12.5)");
    }
};

// Lower-cases every name so engines that report names in a different letter case still compare
// equal.
QStringList Lower(QStringList names)
{
    for (QString &name : names)
        name = name.toLower();
    return names;
}

TEST_P(TNewDatabaseTest, HoldsExactlyTheDescribedTablesViewsAndColumns)
{
    // TDbCatalog lists what the engine actually holds; each described table and view must exist
    // with its columns in the described order, compared without letter case.
    const TDbCatalog catalog(Db());
    QStringList expected;
    for (const TSchema::TTable &table : Schema().Tables) {
        expected << table.Name;
        ASSERT_TRUE(catalog.HasTable(table.Name)) << table.Name.toStdString();
        QStringList columns;
        for (const TSchema::TColumn &column : table.Columns)
            columns << column.Name;
        EXPECT_EQ(Lower(catalog.Columns(table.Name)), Lower(columns)) << table.Name.toStdString();
    }
    for (const TSchema::TView &view : Schema().Views) {
        expected << view.Name;
        ASSERT_TRUE(catalog.HasView(view.Name)) << view.Name.toStdString();
        EXPECT_EQ(Lower(catalog.Columns(view.Name)), Lower(view.ColumnNames())) << view.Name.toStdString();
    }
    // Sorting both lists makes the comparison exact in both directions: nothing described is
    // missing and nothing extra exists.
    QStringList present = Lower(catalog.Names());
    expected = Lower(expected);
    present.sort();
    expected.sort();
    EXPECT_EQ(present, expected);

    // The tables every part of the program reads, spelled as they are.
    for (const char *name : {"Company", "operator", "options", "keyvalue", "report", "syscols", "backup", "upgrade",
                             "materialclass", "productclass", "Materials", "Products", "productbom", "materialsintype",
                             "materialsin", "materialsindl", "materialsout", "materialsoutdl", "productsin",
                             "productsindl", "materialsapp", "touchans"})
        EXPECT_TRUE(catalog.HasTable(name)) << name;
    // DeleId must be the view's first column.
    EXPECT_EQ(catalog.Columns("ProductBomView").first().toLower(), "deleid");

    EXPECT_TRUE(TSchemaChecker::Check(Db(), Schema()).isEmpty());
    EXPECT_EQ(TSchemaChecker::StoredVersion(Db(), Schema()), Schema().Version);
    EXPECT_GE(Schema().Version, 1);
}

TEST_P(TNewDatabaseTest, HoldsOnlyTheStartingRows)
{
    EXPECT_EQ(Count("Company"), 1);

    QSqlQuery op = Db().Select("select LoginId, [Password] from operator");
    ASSERT_TRUE(op.next());
    EXPECT_EQ(op.value(0).toString(), "sa");
    // The only operator, 'sa', starts with an empty password.
    EXPECT_EQ(op.value(1).toString(), "");
    EXPECT_FALSE(op.next());

    // The backup plan row starts with TypeId 0 and an empty folder.
    QSqlQuery backup = Db().Select("select TypeId, BackDir from [backup]");
    ASSERT_TRUE(backup.next());
    EXPECT_EQ(backup.value(0).toInt(), 0);
    EXPECT_EQ(backup.value(1).toString(), "");
    EXPECT_FALSE(backup.next());

    EXPECT_FALSE(Value("select Name from materialsintype where Id=1").toString().isEmpty());

    // The ready script that moves a factory from the old program (tests/schema runs it).
    EXPECT_EQ(Value("select Version from upgrade where Id=1").toString(), TReadyUpgradeScript::Version());

    // keyvalue holds the default captions (tests/masterdata checks them).
    const QSet<QString> seeded = {"company", "operator", "backup", "materialsintype", "schemaversion", "keyvalue", "upgrade"};
    // Every table outside the seeded set must be empty; names are compared lower-cased.
    for (const TSchema::TTable &table : Schema().Tables) {
        if (!seeded.contains(table.Name.toLower())) {
            EXPECT_EQ(Count(table.Name), 0) << table.Name.toStdString();
        }
    }
}

TEST_P(TNewDatabaseTest, ViewsAnswerTheirColumns)
{
    AddGoods();
    Db().Execute("insert into productbom (Id, ProductId, MaterialId, Qty, Notes, BomS01) values (7, 1, 1, 2.5, 'n', 'd1')");
    Db().Execute("insert into touchans (Id, ProductId, Qty, Status) values (3, 1, 100, '执行')");
    Db().Execute("insert into touchans (Id, Qty) values (4, 5)");

    // Views are picked by position, and the name assertions guard that index 1 is ProductBomView
    // and index 0 is TouchanView.
    const TSchema::TView *bomView = &Schema().Views[1];
    ASSERT_EQ(bomView->Name, "ProductBomView");
    // Selecting exactly ColumnNames() also proves that every described column can be queried.
    QSqlQuery bom = Db().Select("select " + bomView->ColumnNames().join(", ") + " from ProductBomView where ProductId=:ProductId order by Id",
                                {{"ProductId", 1}});
    ASSERT_TRUE(bom.next());
    EXPECT_EQ(bom.value("DeleId").toInt(), 7);
    // DeleId and Id both carry the bom row's Id 7.
    EXPECT_EQ(bom.value("Id").toInt(), 7);
    EXPECT_EQ(bom.value("MaterialCode").toString(), "M-1");
    EXPECT_EQ(bom.value("MaterialName").toString(), QStringLiteral("圆钢"));
    EXPECT_EQ(bom.value("MaterialS1").toString(), QStringLiteral("φ10"));
    EXPECT_DOUBLE_EQ(bom.value("MaterialPrice").toDouble(), 4.0);
    // 10 equals the bom row's Qty 2.5 times the material's price 4.
    EXPECT_DOUBLE_EQ(bom.value("Fund").toDouble(), 10.0);
    EXPECT_EQ(bom.value("BomS01").toString(), "d1");
    EXPECT_FALSE(bom.next());

    const TSchema::TView *touchanView = &Schema().Views[0];
    ASSERT_EQ(touchanView->Name, "TouchanView");
    QSqlQuery orders = Db().Select("select " + touchanView->ColumnNames().join(", ") + " from TouchanView order by Id");
    ASSERT_TRUE(orders.next());
    EXPECT_EQ(orders.value("Id").toInt(), 3);
    EXPECT_EQ(orders.value("Status").toString(), QStringLiteral("执行"));
    EXPECT_EQ(orders.value("ProductCode").toString(), "P-1");
    EXPECT_EQ(orders.value("ProductClassId").toString(), "01");
    EXPECT_DOUBLE_EQ(orders.value("ProductF1").toDouble(), 12.5);
    // An order without a product is still listed.
    ASSERT_TRUE(orders.next());
    EXPECT_EQ(orders.value("Id").toInt(), 4);
    EXPECT_TRUE(orders.value("ProductCode").isNull());
    EXPECT_FALSE(orders.next());
    EXPECT_EQ(Count("TouchanView where Status=:Status", {{"Status", QStringLiteral("执行")}}), 1);
}

TEST_P(TNewDatabaseTest, RefusesToDeleteWhatIsStillReferenced)
{
    AddGoods();
    struct Case
    {
        QStringList use;
        const char *remove;
        const char *remaining;
    };
    // Each case inserts rows that refer to a record, tries to remove or recode that record, and
    // names what must keep its count.
    const Case cases[] = {
        {{"insert into productbom (Id, ProductId, MaterialId, Qty) values (1, 1, 1, 1)"}, "delete from Materials where Id=1", "Materials"},
        {{"insert into materialsin (Id) values (1)", "insert into materialsindl (dlId, MastId, MaterialId) values (1, 1, 1)"},
         "delete from materials where Id=1", "Materials"},
        {{"insert into touchans (Id) values (1)", "insert into materialsout (Id, TouchanId) values (1, 1)",
          "insert into materialsoutdl (dlId, MastId, MaterialId) values (1, 1, 1)"},
         "delete from Materials where Id=1", "Materials"},
        {{"insert into materialsapp (Id, MaterialId, Qty) values (1, 1, 1)"}, "delete from Materials where Id=1", "Materials"},
        {{"insert into productbom (Id, ProductId, MaterialId, Qty) values (1, 1, 1, 1)"}, "delete from Products where Id=1", "Products"},
        {{"insert into touchans (Id, ProductId) values (1, 1)"}, "delete from products where Id=1", "Products"},
        {{"insert into materialsin (Id) values (1)", "insert into materialsindl (dlId, MastId) values (1, 1)"},
         "delete from materialsin where Id=1", "materialsin"},
        {{"insert into materialsout (Id) values (1)", "insert into materialsoutdl (dlId, MastId) values (1, 1)"},
         "delete from materialsout where Id=1", "materialsout"},
        {{"insert into productsin (Id) values (1)", "insert into productsindl (dlId, MastId) values (1, 1)"},
         "delete from productsin where Id=1", "productsin"},
        {{"insert into touchans (Id) values (1)", "insert into materialsout (Id, TouchanId) values (1, 1)"},
         "delete from touchans where Id=1", "touchans"},
        {{"insert into touchans (Id) values (1)", "insert into productsin (Id) values (1)",
          "insert into productsindl (dlId, MastId, TouchanId) values (1, 1, 1)"},
         "delete from touchans where Id=1", "touchans"},
        // The class tree deletes a class with its whole subtree in one statement.
        {{}, "delete from materialclass where Code like '01%'", "materialclass"},
        {{}, "update materialclass set Code='0199' where Code='0101'", "materialclass where Code='0101'"},
        {{}, "delete from productclass where Code='01'", "productclass"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.remove);
        for (const QString &sql : c.use)
            Db().Execute(sql);
        const int before = Count(c.remaining);
        // The refusal surfaces as EDatabaseError, and nothing is removed.
        EXPECT_THROW(Db().ExecSQL(c.remove), EDatabaseError);
        EXPECT_EQ(Count(c.remaining), before);
        // Referring rows are cleared after each case, lines before their headers, so the next case
        // starts with only AddGoods' rows.
        for (const char *table : {"productbom", "materialsindl", "materialsoutdl", "productsindl", "materialsapp",
                                  "materialsin", "materialsout", "productsin", "touchans"})
            Db().Execute(QStringLiteral("delete from %1").arg(table));
    }

    try {
        // Deleting class 0101 directly, which material 1 still names, must fail with the
        // provider's message that materials remain in the class.
        Db().ExecSQL("delete from materialclass where Code=:Code", {{"Code", "0101"}});
        FAIL() << "a class still naming a material was deleted";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.ProviderMessage().contains(QStringLiteral("该物料分类下还有物料资料"))) << error.Message().toStdString();
    }
}

TEST_P(TNewDatabaseTest, AcceptsWhatTheProgramStoresWithoutAReferencedRow)
{
    AddGoods();
    // Imports keep class codes that name no class; materials may have no class at all.
    EXPECT_EQ(Db().ExecSQL("insert into Materials (Id, ClassId) values (2, '99')"), 1);
    EXPECT_EQ(Db().ExecSQL("insert into Materials (Id, ClassId) values (3, '')"), 1);
    EXPECT_EQ(Db().ExecSQL("insert into Materials (Id) values (4)"), 1);
    // An empty receipt type is stored as -1; a receipt line keeps the number of a deleted requisition.
    Db().Execute("insert into materialsin (Id, TypeId) values (1, -1)");
    Db().Execute("insert into materialsapp (Id, MaterialId, Qty) values (5, 1, 1)");
    Db().Execute("insert into materialsindl (dlId, MastId, MaterialId, AppId) values (1, 1, 1, 5)");
    // A requisition can be deleted even though a receipt line's AppId still names it.
    EXPECT_EQ(Db().ExecSQL("delete from materialsapp where Id=5"), 1);
    // Unused master rows go, lines before their headers.
    EXPECT_EQ(Db().ExecSQL("delete from Materials where Id=4"), 1);
    EXPECT_EQ(Db().ExecSQL("delete from materialsindl where MastId=1"), 1);
    EXPECT_EQ(Db().ExecSQL("delete from materialsin where Id=1"), 1);
    Db().Execute("insert into materialclass (Code, Name) values ('02', '空类')");
    Db().Execute("insert into materialclass (Code, Name) values ('0200', '空子类')");
    // A class and its sub-class with no materials go together by prefix, 2 rows.
    EXPECT_EQ(Db().ExecSQL("delete from materialclass where Code like :Code", {{"Code", "02%"}}), 2);
    // Renaming a class in use is allowed, unlike changing its code.
    EXPECT_EQ(Db().ExecSQL("update materialclass set Name=:Name where Code='0101'", {{"Name", QStringLiteral("方钢")}}), 1);
}

TEST_P(TNewDatabaseTest, HotLookupsAreServedByAnIndex)
{
    struct Case
    {
        const char *sql;
        const char *index;
    };
    // Each query is one the program runs often, paired with the index its plan must search.
    const Case cases[] = {
        {"select max(Code) from materialsin where Code like 'MI0912%'", "ix_materialsin_code"},
        {"select max(Code) from materialsout where Code like 'MT0912%'", "ix_materialsout_code"},
        {"select max(Code) from productsin where Code like 'MI0912%'", "ix_productsin_code"},
        {"select max(Code) from materialsapp where Code like 'MA0912%'", "ix_materialsapp_code"},
        // The month's greatest number of one length, as the numbering asks each engine for it.
        {IsPostgres() ? "select Code from materialsin where length(Code)=10 and upper(Code) collate \"C\">='MI0912' "
                        "and upper(Code) collate \"C\"<'MI0913' and Code like 'MI0912%' "
                        "order by upper(Code) collate \"C\" desc limit 1"
                      : "select Code from materialsin where length(Code)=10 and Code like 'MI0912%' "
                        "order by Code collate nocase desc limit 1",
         "ix_materialsin_code_length"},
        {"select * from materialsindl where MastId=1", "ix_materialsindl_mastid"},
        {"select sum(Qty) from materialsindl where MaterialId=1", "ix_materialsindl_materialid_mastid_qty"},
        {"select * from materialsindl where AppId=1", "ix_materialsindl_appid"},
        {"select * from materialsoutdl where MastId=1", "ix_materialsoutdl_mastid"},
        {"select sum(Qty) from materialsoutdl where MaterialId=1", "ix_materialsoutdl_materialid_mastid_qty"},
        {"select * from productsindl where MastId=1", "ix_productsindl_mastid"},
        {"select * from productsindl where TouchanId=1", "ix_productsindl_touchanid"},
        {"select * from productbom where ProductId=1", "ix_productbom_productid"},
        {"select * from touchans where Status='执行'", "ix_touchans_status"},
        {"select * from Materials where ClassId like '0102%'", "ix_materials_classid"},
        {"select * from Products where ClassId like '01%'", "ix_products_classid"},
    };
    // Empty tables are cheapest to scan, so the server is told to avoid scans where it can.
    if (IsPostgres())
        Db().Execute("set enable_seqscan=off");
    for (const Case &c : cases) {
        // explain query plan on SQLite, explain on PostgreSQL; the last column of each plan row
        // holds the description, collected one line per row.
        QSqlQuery plan = Db().Select((IsPostgres() ? "explain " : "explain query plan ") + QString(c.sql));
        QString text;
        while (plan.next())
            text += plan.value(plan.record().count() - 1).toString() + "\n";
        // A search through the index, not a walk over all of it.
        const QString searched = IsPostgres() ? QStringLiteral("%1.*Index Cond").arg(c.index)
                                              : QStringLiteral("SEARCH [^\n]*INDEX %1 \\(").arg(c.index);
        EXPECT_TRUE(text.contains(QRegularExpression(searched, QRegularExpression::DotMatchesEverythingOption)))
            << c.sql << "\n" << text.toStdString();
    }
}

TEST_P(TNewDatabaseTest, KeyValueRowWithOnlyItsKeyReadsAsEmptyValues)
{
    Db().ExecSQL("insert into keyvalue(KeyId) values (:KeyId)", {{"KeyId", 1}});
    QSqlQuery query = Db().Select("select * from keyvalue where KeyId=:KeyId", {{"KeyId", 1}});
    ASSERT_TRUE(query.next());
    // The unset columns read as null, and Qt's conversions then give 0, an empty string, 0.0 and
    // false.
    for (const char *column : {"Vint", "Vstr", "Vfloat", "Vbool"})
        EXPECT_TRUE(query.value(column).isNull()) << column;
    EXPECT_EQ(query.value("Vint").toInt(), 0);
    EXPECT_EQ(query.value("Vstr").toString(), QString());
    EXPECT_EQ(query.value("Vfloat").toDouble(), 0.0);
    EXPECT_FALSE(query.value("Vbool").toBool());

    Db().ExecSQL("update keyvalue set Vstr=:Vstr, Vint=:Vint, Vfloat=:Vfloat, Vbool=:Vbool where KeyId=:KeyId",
                 {{"Vstr", QStringLiteral("规格")}, {"Vint", 12}, {"Vfloat", 2.5}, {"Vbool", true}, {"KeyId", 1}});
    query = Db().Select("select Vint, Vstr, Vfloat, Vbool from keyvalue where KeyId=1");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 12);
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("规格"));
    EXPECT_EQ(query.value(2).toDouble(), 2.5);
    EXPECT_TRUE(query.value(3).toBool());
}

TEST_P(TNewDatabaseTest, NamesMatchInAnyLetterCase)
{
    // Table, column and view names in mixed letter case, and bracket-quoted names, must all run
    // unchanged on every engine.
    const char *statements[] = {
        "insert into MATERIALCLASS (CODE, NAME, [NOTE]) values ('05', 'x', 'n')",
        "update materialclass set Name='y', [Note]='m' where Code='05'",
        "select [Note], [note], NOTE from MaterialClass",
        "select count(*) from Materials",
        "select count(*) from materials",
        "select count(*) from MATERIALS m where m.classid='05'",
        "update Productsindl set Qty=1 where dlId=0",
        "update productsindl set Qty=1 where dlId=0",
        "select count(*) from Touchans t, touchans u where t.Id=u.ID",
        "select [Key], Label, List from options",
        "select [Notes] from materials",
        "update [backup] set TypeId=0, BackDir=''",
        "select [Password] from Operator where LOGINID='sa'",
        "select productcode, PRODUCTNAME from touchanview",
        "select deleid, Fund from productbomview",
    };
    for (const char *sql : statements)
        EXPECT_NO_THROW(Db().Execute(sql)) << sql;
}

TEST_P(TNewDatabaseTest, LoginNamesCompareWithoutLetterCase)
{
    Db().ExecSQL("insert into operator (LoginId, [Password], Name) values (:LoginId, '', :Name)",
                 {{"LoginId", "Admin"}, {"Name", "Zhang"}});
    // Equality and like both match 'Admin' however it is spelled.
    for (const char *spelling : {"Admin", "ADMIN", "admin"})
        EXPECT_EQ(Count("operator where LoginId=:LoginId", {{"LoginId", spelling}}), 1) << spelling;
    EXPECT_EQ(Count("operator where LoginId like :LoginId", {{"LoginId", "adm%"}}), 1);
    // Because login ids compare without letter case, 'aDmIn' collides with 'Admin' and is refused.
    EXPECT_THROW(Db().ExecSQL("insert into operator (LoginId) values (:LoginId)", {{"LoginId", "aDmIn"}}), EDatabaseError);
    EXPECT_EQ(Db().ExecSQL("update operator set Name='Li' where LoginId=:LoginId", {{"LoginId", "ADMIN"}}), 1);
    // Other texts keep their letter case, the same on every engine.
    EXPECT_EQ(Count("operator where Name=:Name", {{"Name", "li"}}), 0);
    EXPECT_EQ(Count("operator where Name=:Name", {{"Name", "Li"}}), 1);
}

TEST_P(TNewDatabaseTest, TextsLongerThanTheirColumnAreRefusedOnEveryEngine)
{
    struct Case
    {
        const char *sql;
        QString value;
        bool accepted;
    };
    // Limits count characters, not bytes: 30 Chinese characters fit the 30-long Code, while 31
    // digits do not; the operator cases put :Value into Name and then into LoginId.
    const Case cases[] = {
        {"insert into materialsin (Id, Code) values (:Id, :Value)", QString(30, u'9'), true},
        {"insert into materialsin (Id, Code) values (:Id, :Value)", QString(30, u'码'), true},
        {"insert into materialsin (Id, Code) values (:Id, :Value)", QString(31, u'9'), false},
        {"insert into materialclass (Code, Name) values (:Id, :Value)", QString(51, u'类'), false},
        {"insert into operator (LoginId, Name) values (:Id, :Value)", QString(50, u'x'), true},
        {"insert into operator (Name, LoginId) values (:Id, :Value)", QString(31, u'x'), false},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // Id is bound as text; for materialsin, where it fills the Id column, it is bound as the
        // integer counter instead.
        TDBParameters params = {{"Id", QString::number(++id)}, {"Value", c.value}};
        if (QString(c.sql).contains("materialsin"))
            params[0].Value = id;
        if (c.accepted)
            EXPECT_EQ(Db().ExecSQL(c.sql, params), 1);
        else
            EXPECT_THROW(Db().ExecSQL(c.sql, params), EDatabaseError);
    }
}

TEST(TSchemaTextSizeTest, BoxesLearnTheLengthOfTheirColumn)
{
    struct Case
    {
        const char *table;
        const char *column;
        int size;
    };
    // TextSize answers 0 for long text, numbers and unknown tables or columns, and matches the
    // table name in any letter case.
    const Case cases[] = {
        {"Company", "CompanyName", 100},
        {"operator", "LoginId", 30},
        {"OPERATOR", "loginid", 30},
        {"materialclass", "Code", 50},
        {"Materials", "ClassId", 50}, // goods take every code a class can have
        {"Products", "ClassId", 50},
        {"Company", "Profile", 0},  // a long text has no limit
        {"Company", "UseCount", 0}, // nor has a number
        {"Company", "Nothing", 0},
        {"Nothing", "CompanyName", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TSchema::Current().TextSize(c.table, c.column), c.size) << c.table << "." << c.column;
}

TEST_P(TNewDatabaseTest, DateTimesKeepOneFormThatComparesInOrder)
{
    const QDateTime when(QDate(2012, 1, 4), QTime(9, 5, 7));
    // GetDate() must be accepted for BillTime on every engine.
    Db().ExecSQL("insert into materialsin (Id, BizDate, BillTime) values (1, :BizDate, GetDate())", {{"BizDate", when}});
    // DateLiteral bounds the day, so a value on that day falls in [day, next day).
    EXPECT_EQ(Count("materialsin where BizDate>=" + Db().DateLiteral(when) + " and BizDate<"
                    + Db().DateLiteral(when.addDays(1))),
              1);
    QSqlQuery query = Db().Select("select BizDate from materialsin");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toDateTime(), when);
    // A value that is no date is refused rather than stored.
    EXPECT_THROW(Db().ExecSQL("insert into materialsin (Id, BizDate) values (2, :BizDate)", {{"BizDate", "not a date"}}),
                 EDatabaseError);
}

TEST_P(TNewDatabaseTest, CheckNamesEveryMissingTableColumnAndView)
{
    // Three separate losses must give exactly three problems, one naming each.
    Db().Execute("alter table Materials drop column F3");
    Db().Execute("drop table syscols");
    Db().Execute("drop view TouchanView");
    const QStringList problems = TSchemaChecker::Check(Db(), Schema());
    ASSERT_EQ(problems.size(), 3) << problems.join("\n").toStdString();
    EXPECT_TRUE(problems.join("\n").contains(QRegularExpression("Materials.*F3"))) << problems.join("\n").toStdString();
    EXPECT_TRUE(problems.join("\n").contains("syscols"));
    EXPECT_TRUE(problems.join("\n").contains("TouchanView"));

    // A view whose table is gone is reported, whether the engine dropped it along or kept it broken.
    Db().Execute(IsPostgres() ? "drop table productbom cascade" : "drop table productbom");
    const QString report = TSchemaChecker::Check(Db(), Schema()).join("\n");
    EXPECT_TRUE(report.contains("productbom")) << report.toStdString();
    EXPECT_TRUE(report.contains("ProductBomView")) << report.toStdString();
}

LANHE_DB_TEST_SUITE(TNewDatabaseTest);

// Based on TDbTest, whose database starts without tables, so the creator can be tried on an empty
// one.
class TSchemaCreatorTest : public TDbTest
{
};

TEST_P(TSchemaCreatorTest, RefusesADatabaseThatHoldsATable)
{
    Db().Execute("create table Mine (Id integer)");
    try {
        TSchemaCreator(Db()).Create(Schema());
        FAIL() << "created into a database that holds a table";
    } catch (const EError &error) {
        EXPECT_TRUE(error.Message().contains("mine", Qt::CaseInsensitive)) << error.Message().toStdString();
    }
    // Only the table that was already there remains: the creator made nothing.
    EXPECT_EQ(TDbCatalog(Db()).Names().size(), 1);
}

TEST_P(TSchemaCreatorTest, CreatesOnceAndRefusesTheSecondTime)
{
    TSchemaCreator(Db()).Create(Schema());
    EXPECT_THROW(TSchemaCreator(Db()).Create(Schema()), EError);
    QSqlQuery query = Db().Select("select count(*) from operator");
    ASSERT_TRUE(query.next());
    // The second call adds no rows: operator still holds only the starting 'sa'.
    EXPECT_EQ(query.value(0).toInt(), 1);
}

TEST_P(TSchemaCreatorTest, AFailingStatementLeavesTheDatabaseEmpty)
{
    // The last starting row fails, after every table, index and view was made.
    TSchema broken = Schema();
    // Adding a non-existent column to the last starting row makes its insert fail at the very end
    // of the creation.
    broken.StartingRows.last().Values << qMakePair(QString("NoSuchColumn"), QVariant(1));
    EXPECT_THROW(TSchemaCreator(Db()).Create(broken), EDatabaseError);
    // The failure rolls back every table, index and view made before it.
    EXPECT_TRUE(TDbCatalog(Db()).IsEmpty());
    // The same connection creates the database afterwards.
    TSchemaCreator(Db()).Create(Schema());
    EXPECT_TRUE(TSchemaChecker::Check(Db(), Schema()).isEmpty());
}

LANHE_DB_TEST_SUITE(TSchemaCreatorTest);

} // namespace
