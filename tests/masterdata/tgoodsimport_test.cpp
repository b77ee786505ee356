/*
 * Tests TGoodsImport, which matches sheet titles to the fields of a material or product set, loads
 * the sheet into the set as a preview and then stores the preview rows in the database. The calls
 * run Match, then LoadPreview with the matched sources, then Store. Preview rows carry Id 0 until
 * Store gives them Ids after the highest existing one. The tests cover case-insensitive matching,
 * value conversion with row-and-column messages in EConvertError, storing all rows or none with a
 * later retry, and the right needed to add.
 */
#include "core/eabort.h"
#include "core/econverterror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tgoodsimport.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/tproductset.h"
#include "tmaterialdbtest.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

class TGoodsImportTest : public TMaterialDbTest
{
protected:
    // The three materials of a small sheet in the default captions.
    static TSheetTable ThreeMaterials()
    {
        TSheetTable sheet;
        // The rows hold 1001 as a double, a price padded with spaces that still reads 0.05, and an
        // empty price.
        sheet.Titles = {"货号", "品名", "价格", "分类编码(Id号)"};
        sheet.Rows = {{1001.0, QString("六角螺栓"), 0.35, QString("0101")},
                      {QString("1002"), QString("平垫圈"), QString(" 0.05 "), QString("0101")},
                      {QString("1003"), QString("弹簧垫圈"), QVariant(), QString("0102")}};
        return sheet;
    }

    QList<int> PreviewIds(TMaterialSet &set)
    {
        QList<int> ids;
        for (int row = 0; row < set.RecordCount(); ++row)
            ids << set.IdFld()->ValueAt(row).toInt();
        return ids;
    }

    QStringList StoredNames()
    {
        QStringList names;
        QSqlQuery query = Db().Select("select Id, Name from Materials where Id>10 order by Id");
        while (query.next())
            names << QStringLiteral("%1 %2").arg(query.value(0).toInt()).arg(query.value(1).toString());
        return names;
    }
};

TEST_P(TGoodsImportTest, TitlesEqualToTheCaptionsInAnyLetterCaseMapEveryField)
{
    // Giving S1 a caption in Latin letters lets the case changes below actually alter a title,
    // since Chinese captions have no letter case.
    Captions->Material.S1 = QStringLiteral("Spec");
    Captions->Product.S1 = QStringLiteral("Spec");
    TMaterialSet materials;
    TProductSet products;
    for (TGoodsImport import : {TGoodsImport(materials), TGoodsImport(products)}) {
        ASSERT_EQ(import.TargetCount(), 15);
        QStringList titles;
        for (int target = 0; target < import.TargetCount(); ++target)
            titles << (target % 2 ? import.TargetCaption(target).toUpper() : import.TargetCaption(target).toLower());
        EXPECT_TRUE(titles.contains("分类编码(id号)"));
        EXPECT_TRUE(titles.contains("SPEC"));
        // Reversing the titles means Match has to pair by text rather than position. The expected
        // sources are that list reversed back, one per target, and the extra title 备用 matches
        // nothing, so it is absent from the result.
        std::reverse(titles.begin(), titles.end());
        QStringList expected = titles;
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(import.Match(titles << "备用"), expected) << import.Set().Table().toStdString();
    }

    // Every mapped column reaches its field.
    TGoodsImport import(materials);
    TSheetTable sheet;
    for (int target = 0; target < import.TargetCount(); ++target)
        sheet.Titles << import.TargetCaption(target);
    sheet.Rows = {{QString("L1"), 1001.0, QString("六角螺栓"), QString("M8×30"), QString("GB/T 5783"),
                   QString("8.8级"), QString("镀锌"), QString("只"), 0.35, 1.5, 2.0, 3.0, 4.0, QString("常用"),
                   QString("0101")}};
    // A row with Id 10 comes first, so the single imported row gets Id 11.
    Db().Execute("insert into Materials (Id, Name) values (10, 'x')");
    import.LoadPreview(sheet, import.Match(sheet.Titles));
    import.Store();
    const struct
    {
        const char *column;
        QVariant value;
    } expected[] = {{"LookId", "L1"},  {"Code", "1001"},   {"Name", "六角螺栓"}, {"S1", "M8×30"},
                    {"S2", "GB/T 5783"}, {"S3", "8.8级"}, {"S4", "镀锌"},      {"S5", "只"},
                    {"Price", 0.35},   {"F2", 1.5},        {"F3", 2.0},          {"F4", 3.0},
                    {"F5", 4.0},       {"Notes", "常用"},  {"ClassId", "0101"}};
    for (const auto &e : expected) {
        const QVariant stored = Stored(11, e.column);
        // Doubles are compared with a tolerance, and everything else as text.
        if (e.value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(stored.toDouble(), e.value.toDouble()) << e.column;
        else
            EXPECT_EQ(stored.toString(), e.value.toString()) << e.column;
    }
}

TEST_P(TGoodsImportTest, ThreeRowsAfterIdTenBecomeElevenToThirteenAndUnmappedFieldsStayNull)
{
    InsertMaterial(10, "01", "已有物料");
    TMaterialSet set;
    TGoodsImport import(set);
    const TSheetTable sheet = ThreeMaterials();
    import.LoadPreview(sheet, import.Match(sheet.Titles));
    ASSERT_EQ(set.RecordCount(), 3);
    // Preview rows have Id 0; Store gives them 11 to 13 after Id 10 and leaves the current row at
    // index 1.
    EXPECT_EQ(PreviewIds(set), (QList<int>{0, 0, 0}));
    set.SetCurrentRow(1);

    import.Store();
    EXPECT_EQ(PreviewIds(set), (QList<int>{11, 12, 13}));
    EXPECT_EQ(set.CurrentRow(), 1);
    EXPECT_EQ(StoredNames(), (QStringList{"11 六角螺栓", "12 平垫圈", "13 弹簧垫圈"}));
    // The double 1001.0 from the sheet is stored as the text 1001.
    EXPECT_EQ(Stored(11, "Code").toString(), "1001") << "a whole number reads without decimals";
    EXPECT_DOUBLE_EQ(Stored(12, "Price").toDouble(), 0.05);
    EXPECT_EQ(Stored(12, "ClassId").toString(), "0101");
    for (const char *column : {"S1", "LookId", "Notes", "F2", "F3"})
        EXPECT_TRUE(Stored(12, column).isNull()) << column;
    EXPECT_TRUE(Stored(13, "Price").isNull()) << "an empty cell stays empty";
    EXPECT_EQ(Stored(10, "Name").toString(), "已有物料");
}

TEST_P(TGoodsImportTest, ACellThatIsNoNumberNamesItsRowAndColumnAndLeavesNoPreview)
{
    TMaterialSet set;
    TGoodsImport import(set);
    TSheetTable sheet = ThreeMaterials();
    // This is the fourth data row, so counting the title row the message says row 5; the set stays
    // active but holds no rows.
    sheet.Rows << QVariantList{QString("1004"), QString("垫片"), QString("abc"), QString("01")};
    try {
        import.LoadPreview(sheet, import.Match(sheet.Titles));
        FAIL() << "abc is no price";
    } catch (const EConvertError &error) {
        EXPECT_STREQ(error.what(), "第 5 行, 价格: \"abc\" 不是有效的数字.");
    }
    EXPECT_TRUE(set.Active());
    EXPECT_EQ(set.RecordCount(), 0);
}

TEST_P(TGoodsImportTest, AFailingRowStoresNothingAndTheRetryInsertsEveryRow)
{
    InsertMaterial(10, "01", "已有物料");
    TMaterialSet set;
    TGoodsImport import(set);
    const TSheetTable sheet = ThreeMaterials();
    import.LoadPreview(sheet, import.Match(sheet.Titles));

    // Too long for its column: refused before anything is written, on either engine.
    set.SetCurrentRow(1);
    // Row index 1 is row 3 of the sheet. The length check fails before any insert, so the table
    // keeps only Id 10 and the preview Ids stay 0.
    set.Edit();
    set.NameFld()->SetAsString(QString(51, QChar(u'螺')));
    set.Post();
    try {
        import.Store();
        FAIL() << "a 51-character name was stored";
    } catch (const EConvertError &error) {
        EXPECT_STREQ(error.what(), "第 3 行, 品名: 不能超过50个字符.");
    }
    EXPECT_EQ(MaterialCount(), 1);
    EXPECT_EQ(PreviewIds(set), (QList<int>{0, 0, 0}));

    // The database refuses the second row after the first was written.
    set.Edit();
    // C10 is the code of the existing row. Once the unique index exists, the second row fails
    // after the first was inserted, and the rollback leaves one row in the table with no preview
    // Id assigned.
    set.NameFld()->SetAsString("平垫圈");
    set.CodeFld()->SetAsString("C10");
    set.Post();
    Db().Execute("create unique index MaterialsCodeOnce on Materials (Code)");
    EXPECT_ANY_THROW(import.Store());
    EXPECT_EQ(MaterialCount(), 1);
    EXPECT_EQ(PreviewIds(set), (QList<int>{0, 0, 0})) << "no row takes an Id that was rolled back";

    // With a distinct code the same preview stores all three rows as 11 to 13.
    set.Edit();
    set.CodeFld()->SetAsString("1002");
    set.Post();
    import.Store();
    EXPECT_EQ(PreviewIds(set), (QList<int>{11, 12, 13}));
    EXPECT_EQ(StoredNames(), (QStringList{"11 六角螺栓", "12 平垫圈", "13 弹簧垫圈"}));
}

TEST_P(TGoodsImportTest, ImportingNeedsTheRightToAdd)
{
    TMaterialSet set;
    TGoodsImport import(set);
    const TSheetTable sheet = ThreeMaterials();
    import.LoadPreview(sheet, import.Match(sheet.Titles));
    // The same preview stores nothing under this list. The product import is refused under
    // ",2,,3," and succeeds under ",5,", storing the two rows with class 0101.
    Operator.Rights = ",3,";
    EXPECT_THROW(import.Store(), EAbort);
    EXPECT_EQ(MaterialCount(), 0);

    TProductSet products;
    TGoodsImport productImport(products);
    productImport.LoadPreview(sheet, productImport.Match(sheet.Titles));
    Operator.Rights = ",2,,3,";
    EXPECT_THROW(productImport.Store(), EAbort);
    Operator.Rights = ",5,";
    productImport.Store();
    QSqlQuery count = Db().Select("select count(*) from Products where ClassId='0101'");
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 2);
}

LANHE_DB_TEST_SUITE(TGoodsImportTest);

} // namespace
