/*
 * Assembles the one schema the program creates. Small helpers turn a name, a kind, a size and flag
 * bits into columns, and build indexes and references from names. Tables and Views list every
 * table and view, and Build adds the code guards, the starting rows, the ready upgrade script and
 * the version row. Current builds this once and hands the same object to every caller. TextSize,
 * TIndex::Name and TView::ColumnNames answer lookups against it.
 */
#include "schema/tschema.h"

#include "core/tsqlitedialect.h"
#include "schema/tdefaultcaptions.h"
#include "schema/treadyupgradescript.h"

namespace {

using TColumn = TSchema::TColumn;
using TKind = TSchema::TKind;
using TIndexKind = TSchema::TIndexKind;

// Bits combined with |, for example Key | NotNull | IgnoreCase = 7 for the login name.
enum TFlag { None = 0, Key = 1, NotNull = 2, IgnoreCase = 4 };

TColumn Column(const QString &name, TKind kind, int size, int flags)
{
    // Each bit is tested on its own, so flags 3 (Key | NotNull) gives Key and NotNull true and
    // IgnoreCase false.
    return {name, kind, size, (flags & Key) != 0, (flags & NotNull) != 0, (flags & IgnoreCase) != 0};
}

// Only Int and Text take flags; Float, Memo, Time, Bool and Bytes always build a column with no
// flags and size 0.
TColumn Int(const QString &name, int flags = None)
{
    return Column(name, TKind::Integer, 0, flags);
}

TColumn Float(const QString &name)
{
    return Column(name, TKind::Float, 0, None);
}

TColumn Text(const QString &name, int size, int flags = None)
{
    return Column(name, TKind::Text, size, flags);
}

TColumn Memo(const QString &name)
{
    return Column(name, TKind::LongText, 0, None);
}

TColumn Time(const QString &name)
{
    return Column(name, TKind::DateTime, 0, None);
}

TColumn Bool(const QString &name)
{
    return Column(name, TKind::Boolean, 0, None);
}

TColumn Bytes(const QString &name)
{
    return Column(name, TKind::Binary, 0, None);
}

// The target defaults to Id, which is the key column of every table referenced below.
TSchema::TReference RefersTo(const QString &column, const QString &table, const QString &target = QStringLiteral("Id"))
{
    return {column, table, target};
}

// A one-column index, of kind Lookup unless another kind is given.
TSchema::TIndex Index(const QString &column, TIndexKind kind = TIndexKind::Lookup)
{
    return {{column}, kind};
}


// The stock of a set of materials is summed per material from both lines tables; with the
// document and the quantity in the index the sum never reads a line row, which keeps an audit
// fast however many lines a material has.
TSchema::TIndex StockSums()
{
    // Columns are in key order with MaterialId first. On materialsindl this index is named
    // ix_materialsindl_materialid_mastid_qty.
    return {{"MaterialId", "MastId", "Qty"}, TIndexKind::Lookup};
}

// The audit columns every document header and requisition carries.
QList<TColumn> AuditColumns()
{
    // The login-name columns are 30 characters, the same size as operator.LoginId.
    return {Text("Billman", 30), Time("BillTime"), Text("Checkman", 30), Time("CheckTime")};
}

// The free columns of goods: S1 to S5 texts with their sizes, then F1 (or none) to F5 numbers.
QList<TColumn> FreeTexts(const QList<int> &sizes)
{
    // Sizes are taken in order: {200, 50, 50, 50, 50} gives S1 of 200 characters and S2 to S5 of
    // 50.
    QList<TColumn> columns;
    for (int i = 0; i < sizes.size(); ++i)
        columns << Text(QStringLiteral("S%1").arg(i + 1), sizes[i]);
    return columns;
}

QList<TColumn> FreeNumbers(int first)
{
    QList<TColumn> columns;
    // first = 1 gives F1 to F5 and first = 2 gives F2 to F5, as Materials uses after its Price
    // column. Any first above 5 gives no columns.
    for (int i = first; i <= 5; ++i)
        columns << Float(QStringLiteral("F%1").arg(i));
    return columns;
}

QList<TColumn> ClassColumns()
{
    // ClassReference reads the size of Code, so changing 50 here also resizes ClassId in Materials
    // and Products.
    return {Text("Code", 50, Key), Text("Name", 50, NotNull), Text("Note", 50)};
}

// Goods name their class by its code, so the column takes every code a class can have.
TColumn ClassReference()
{
    // first() is the Code column of ClassColumns.
    return Text("ClassId", ClassColumns().first().Size);
}

QList<TSchema::TTable> Tables()
{
    // Order matters. The ready upgrade script deletes in reverse of this order and inserts in it,
    // so a referenced table must stay ahead of the tables that refer to it. For example, Products
    // and Materials come before productbom, and materialsin comes before materialsindl.
    QList<TSchema::TTable> tables;

    tables << TSchema::TTable{"Company",
                              {Int("Id", Key), Text("CompanyName", 100), Text("Manager", 50), Text("Tel", 50),
                               Text("Fax", 50), Text("Address", 200), Text("Zip", 20), Memo("Profile"), Int("UseCount"),
                               Bool("Updated")}};
    // Billman and Checkman hold login names, so a login name fits in 30 characters; the password
    // column takes a hashed password.
    tables << TSchema::TTable{"operator",
                              {Text("LoginId", 30, Key | NotNull | IgnoreCase), Text("Password", 255), Text("Name", 50),
                               Text("Contact", 100), Text("Note", 100), Memo("Rights"), Memo("Menus")}};
    tables << TSchema::TTable{"options", {Int("Key", Key), Text("Label", 50), Memo("List")}};
    tables << TSchema::TTable{"keyvalue", {Int("KeyId", Key), Int("Vint"), Memo("Vstr"), Float("Vfloat"), Bool("Vbool")}};
    tables << TSchema::TTable{"report", {Int("Id", Key), Int("GrpId"), Text("Title", 100), Bytes("Fr3File")}};
    tables << TSchema::TTable{"syscols", {Int("F02", Key), Memo("F06")}};
    tables << TSchema::TTable{"backup", {Int("TypeId"), Text("BackDir", 255)}};
    // The upgrade table holds the upgrade scripts; TReadyUpgradeScript::Carries leaves it out of
    // the script.
    tables << TSchema::TTable{"upgrade", {Int("Id", Key), Text("Version", 50), Memo("SqlText")}};

    tables << TSchema::TTable{"materialclass", ClassColumns()};
    tables << TSchema::TTable{"productclass", ClassColumns()};

    // Materials has no reference to materialclass, since ClassId holds a class code. Only the
    // guard in Build ties the two tables.
    tables << TSchema::TTable{"Materials",
                              QList<TColumn>{Int("Id", Key), ClassReference(), Text("LookId", 50), Text("Code", 50),
                                             Text("Name", 50)}
                                  + FreeTexts({200, 50, 50, 50, 50}) + QList<TColumn>{Float("Price")} + FreeNumbers(2)
                                  + QList<TColumn>{Text("Notes", 50), Int("CostId"), Float("Stock"), Float("Apps")},
                              {},
                              {Index("ClassId", TIndexKind::Prefix)}};
    tables << TSchema::TTable{"Products",
                              QList<TColumn>{Int("Id", Key), ClassReference(), Text("LookId", 20), Text("Code", 30),
                                             Text("Name", 30)}
                                  + FreeTexts({200, 30, 20, 20, 10}) + FreeNumbers(1)
                                  + QList<TColumn>{Text("Notes", 50), Int("CostId")},
                              {},
                              {Index("ClassId", TIndexKind::Prefix)}};
    tables << TSchema::TTable{"productbom",
                              {Int("Id", Key), Int("ProductId"), Int("MaterialId"), Float("Qty"), Text("Notes", 50),
                               Text("BomS01", 50), Text("BomS02", 50), Text("BomS03", 50)},
                              {RefersTo("ProductId", "Products"), RefersTo("MaterialId", "Materials")},
                              {Index("ProductId"), Index("MaterialId")}};

    tables << TSchema::TTable{"materialsintype", {Int("Id", Key), Text("Name", 20)}};
    // Code is indexed twice, and the two names differ only by the suffix: ix_materialsapp_code for
    // Pattern and ix_materialsapp_code_length for Numbering.
    tables << TSchema::TTable{"materialsapp",
                              QList<TColumn>{Int("Id", Key), Text("Code", 20), Time("AppDate"), Int("MaterialId"),
                                             Float("Qty"), Text("Notes", 50), Int("AppmanId")}
                                  + AuditColumns()
                                  + QList<TColumn>{Float("ArrTotalQty"), Time("ArrLastDate"), Text("Cancelman", 30),
                                                   Time("CancelTime")},
                              {RefersTo("MaterialId", "Materials")},
                              {Index("Code", TIndexKind::Pattern), Index("Code", TIndexKind::Numbering), Index("MaterialId")}};
    tables << TSchema::TTable{"touchans",
                              {Int("Id", Key), Int("ProductId"), Float("Qty"), Memo("Notes"), Time("TouDate"),
                               Time("ComDate"), Float("ComQty"), Memo("ComNotes"), Text("Status", 10)},
                              {RefersTo("ProductId", "Products")},
                              {Index("ProductId"), Index("Status")}};

    // Requisitions may be deleted while receipt lines still name them, and an empty receipt type
    // is stored as -1, so AppId and TypeId are plain numbers.
    tables << TSchema::TTable{"materialsin",
                              QList<TColumn>{Int("Id", Key), Text("Code", 30), Time("BizDate"), Int("SignId"), Int("TypeId")}
                                  + AuditColumns() + QList<TColumn>{Text("Notes", 50)},
                              {},
                              {Index("Code", TIndexKind::Pattern), Index("Code", TIndexKind::Numbering)}};
    tables << TSchema::TTable{"materialsindl",
                              {Int("dlId", Key), Int("MastId"), Int("MaterialId"), Float("Qty"), Float("Price"),
                               Float("Fund"), Text("dlNote", 50), Int("AppId")},
                              {RefersTo("MastId", "materialsin"), RefersTo("MaterialId", "Materials")},
                              {Index("MastId"), StockSums(), Index("AppId")}};
    tables << TSchema::TTable{"materialsout",
                              QList<TColumn>{Int("Id", Key), Text("Code", 30), Time("BizDate"), Int("TouchanId"),
                                             Int("SignId")}
                                  + AuditColumns() + QList<TColumn>{Text("Notes", 50)},
                              {RefersTo("TouchanId", "touchans")},
                              {Index("Code", TIndexKind::Pattern), Index("Code", TIndexKind::Numbering), Index("TouchanId")}};
    // This table carries the same StockSums index as materialsindl, so a stock sum over both lines
    // tables reads indexes alone.
    tables << TSchema::TTable{"materialsoutdl",
                              {Int("dlId", Key), Int("MastId"), Int("MaterialId"), Float("Qty"), Float("Price"),
                               Float("Fund"), Text("dlNote", 50)},
                              {RefersTo("MastId", "materialsout"), RefersTo("MaterialId", "Materials")},
                              {Index("MastId"), StockSums()}};
    tables << TSchema::TTable{"productsin",
                              QList<TColumn>{Int("Id", Key), Text("Code", 30), Time("BizDate"), Int("SignId")}
                                  + AuditColumns() + QList<TColumn>{Text("Notes", 50)},
                              {},
                              {Index("Code", TIndexKind::Pattern), Index("Code", TIndexKind::Numbering)}};
    tables << TSchema::TTable{"productsindl",
                              {Int("dlId", Key), Int("MastId"), Int("TouchanId"), Float("Qty"), Float("Price"),
                               Float("Fund"), Text("dlNote", 50)},
                              {RefersTo("MastId", "productsin"), RefersTo("TouchanId", "touchans")},
                              {Index("MastId"), Index("TouchanId")}};

    tables << TSchema::TTable{"schemaversion", {Int("Version", NotNull)}};
    return tables;
}

QList<TSchema::TView> Views()
{
    // The plan's own columns keep their names, while product columns get a Product prefix: ClassId
    // becomes ProductClassId from p.ClassId. The left join keeps a plan whose product row is gone,
    // with its product columns null.
    TSchema::TView touchan{"TouchanView", "touchans t left join Products p on p.Id=t.ProductId", {}};
    for (const char *column : {"Id", "ProductId", "TouDate", "Qty", "ComQty", "ComDate", "Notes", "ComNotes", "Status"})
        touchan.Columns << qMakePair(QString::fromLatin1(column), QStringLiteral("t.") + QLatin1String(column));
    for (const char *column : {"ClassId", "LookId", "Code", "Name", "S1", "S2", "S3", "S4", "S5", "F1", "F2", "F3", "F4", "F5"})
        touchan.Columns << qMakePair(QStringLiteral("Product") + QLatin1String(column), QStringLiteral("p.") + QLatin1String(column));

    // DeleId marks a stored row for the screens that edit the bill, so it is the row's own Id.
    TSchema::TView bom{"ProductBomView", "productbom b left join Materials m on m.Id=b.MaterialId", {{"DeleId", "b.Id"}}};
    for (const char *column : {"Id", "ProductId", "MaterialId", "Qty", "Notes", "BomS01", "BomS02", "BomS03"})
        bom.Columns << qMakePair(QString::fromLatin1(column), QStringLiteral("b.") + QLatin1String(column));
    for (const char *column : {"Code", "Name", "S1", "S2", "S3", "S4", "S5", "Price"})
        bom.Columns << qMakePair(QStringLiteral("Material") + QLatin1String(column), QStringLiteral("m.") + QLatin1String(column));
    // Fund is computed when read, never stored: Qty 2 and Price 3.5 give 7. It is null when the
    // left join finds no material.
    bom.Columns << qMakePair(QStringLiteral("Fund"), QStringLiteral("b.Qty*m.Price"));

    return {touchan, bom};
}

TSchema Build()
{
    TSchema schema;
    schema.Version = 1;
    // The version is recorded in the table the SQLite dialect names as its own, in its Version
    // column.
    schema.VersionTable = TSqliteDialect::OwnDatabaseTable();
    schema.VersionColumn = QStringLiteral("Version");
    schema.Tables = Tables();
    // Deleting a class, or changing its Code, is refused with the message while Materials.ClassId
    // (or Products.ClassId) still holds that code.
    schema.Guards = {{"materialclass", "Code", "Materials", "ClassId", QStringLiteral("该物料分类下还有物料资料,不能删除或改变编码.")},
                     {"productclass", "Code", "Products", "ClassId", QStringLiteral("该产品分类下还有产品资料,不能删除或改变编码.")}};
    schema.Views = Views();

    // A new database: the company row the start-up reads, the system user without a password,
    // the backup settings row (plan 0 is "no backup") and the receipt kinds, 1 being the one a
    // new receipt proposes.
    schema.StartingRows << TSchema::TRow{"Company", {{"Id", 1}, {"UseCount", 0}, {"Updated", false}}};
    // The password is an empty string, not null.
    schema.StartingRows << TSchema::TRow{"operator", {{"LoginId", QStringLiteral("sa")}, {"Password", QString("")}}};
    schema.StartingRows << TSchema::TRow{"backup", {{"TypeId", 0}, {"BackDir", QString("")}}};
    const QStringList kinds = {QStringLiteral("采购入库"), QStringLiteral("外协加工入库"), QStringLiteral("盘盈入库"),
                               QStringLiteral("其他入库")};
    // Kinds get Ids 1 to 4 in list order, so the first kind in the list is the one given Id 1.
    for (int i = 0; i < kinds.size(); ++i)
        schema.StartingRows << TSchema::TRow{"materialsintype", {{"Id", i + 1}, {"Name", kinds[i]}}};
    // Every caption key with its default text, as the caption dialogs store it, so a new
    // installation shows the default captions.
    for (const auto &[key, text] : TDefaultCaptions::Texts())
        schema.StartingRows << TSchema::TRow{
            "keyvalue", {{"KeyId", key}, {"Vint", 0}, {"Vstr", text}, {"Vfloat", 0.0}, {"Vbool", true}}};
    // The script text is built from schema.Tables, so it must follow the assignment above to cover
    // every table.
    schema.StartingRows << TSchema::TRow{
        "upgrade", {{"Id", 1}, {"Version", TReadyUpgradeScript::Version()}, {"SqlText", TReadyUpgradeScript::Text(schema.Tables)}}};
    // The last starting row writes the current Version, 1, into the version table.
    schema.StartingRows << TSchema::TRow{schema.VersionTable, {{schema.VersionColumn, schema.Version}}};
    return schema;
}

} // namespace

const TSchema &TSchema::Current()
{
    // The function-local static is built on the first call only, and C++ makes that initialisation
    // run once even with concurrent callers.
    static const TSchema schema = Build();
    return schema;
}

int TSchema::TextSize(const QString &table, const QString &column) const
{
    // Takes the first table and the first column whose names match without regard to case. A
    // non-text column gives 0 whatever its Size: TextSize("OPERATOR", "loginid") gives 30,
    // TextSize("Materials", "Price") gives 0.
    for (const TTable &candidate : Tables) {
        if (candidate.Name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        for (const TColumn &field : candidate.Columns) {
            if (field.Name.compare(column, Qt::CaseInsensitive) == 0)
                return field.Kind == TKind::Text ? field.Size : 0;
        }
    }
    return 0;
}

QString TSchema::TIndex::Name(const QString &table) const
{
    // Lower-cased after joining, so the table's own case does not matter: "Materials" with ClassId
    // gives ix_materials_classid. A numbering index on Code in materialsin gives
    // ix_materialsin_code_length.
    const QString name = QStringLiteral("ix_%1_%2").arg(table, Columns.join(QLatin1Char('_'))).toLower();
    return Kind == TIndexKind::Numbering ? name + QStringLiteral("_length") : name;
}

QStringList TSchema::TView::ColumnNames() const
{
    // Names only, in view order; the source expressions are left out.
    QStringList names;
    for (const auto &column : Columns)
        names << column.first;
    return names;
}
