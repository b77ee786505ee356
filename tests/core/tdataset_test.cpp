/*
 * Tests TZrClientDataSet, an in-memory row set with fields, states, filters and sorts. TGoodsSet
 * declares six fields, and the fixture adds five rows with NULLs, mixed letter case and quotes in
 * names. The tests cover the filter language and its SQL-like treatment of NULL and case, sorting
 * with NULLs and Chinese names, navigation and bookmarks, and the edit, insert and browse states.
 * They also cover typed reads and writes, display formats, calculated and lookup fields, the
 * signals that grids follow, and TCustomWhere's reset to one blank row.
 */
#include "core/econverterror.h"
#include "core/edatabaseerror.h"
#include "core/tcustomwhere.h"
#include "core/tzrclientdataset.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Goods rows with every kind the filters and sorts of the system meet, including NULLs.
class TGoodsSet : public TZrClientDataSet
{
public:
    TGoodsSet()
    {
        // The fourth argument sets visibility, as SignId declared with false shows further on; the
        // last is the display label.
        IdFld = AddFieldDef(TFieldKind::Integer, "Id", 0, true, "Id");
        CodeFld = AddFieldDef(TFieldKind::String, "Code", 20, true, "货号");
        NameFld = AddFieldDef(TFieldKind::String, "Name", 50, true, "品名");
        QtyFld = AddFieldDef(TFieldKind::Float, "Qty", 0, true, "数量");
        BizDateFld = AddFieldDef(TFieldKind::DateTime, "BizDate", 0, true, "日期");
        ActiveFld = AddFieldDef(TFieldKind::Boolean, "Active", 0, true, "有效");
        CreateDataSet();
    }

    void Add(int id, const QVariant &code, const QVariant &name, const QVariant &qty, const QVariant &date = {},
             const QVariant &active = {})
    {
        // Append puts the set in insert state and Post stores the row. An empty QVariant stores
        // NULL.
        Append();
        IdFld->SetAsInteger(id);
        CodeFld->SetAsVariant(code);
        NameFld->SetAsVariant(name);
        QtyFld->SetAsVariant(qty);
        BizDateFld->SetAsVariant(date);
        ActiveFld->SetAsVariant(active);
        Post();
    }

    // The Ids of the visible rows, in order.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        // RecordCount and ValueAt see only the visible rows, in their current order, and ValueAt
        // does not move the current row.
        for (int row = 0; row < RecordCount(); ++row)
            ids.push_back(IdFld->ValueAt(row).toInt());
        return ids;
    }

    TField *IdFld;
    TField *CodeFld;
    TField *NameFld;
    TField *QtyFld;
    TField *BizDateFld;
    TField *ActiveFld;
};

class TDataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Dates given as text and Active given as 1 or 0 are converted by the field kinds.
        Set.Add(1, "A1", QStringLiteral("螺丝"), 1.5, "2012-01-01 00:00:00", true);
        Set.Add(2, "a21", QStringLiteral("螺母"), 3, "2012-01-31 23:59:59", false);
        Set.Add(3, "B1", QStringLiteral("O'Brien"), 0, "2012-02-01 00:00:00", 1);
        // Id 4 has a name made of quote and comment characters and NULL date and flag; Id 5 has
        // NULL name and quantity.
        Set.Add(4, "C7", QStringLiteral("' or 1=1 --"), -2.25, QVariant(), QVariant());
        Set.Add(5, "A_1", QVariant(), QVariant(), "2011-12-31 08:00:00", 0);
        Set.First();
    }

    TGoodsSet Set;
};

struct TFilterCase
{
    const char *expression;
    std::vector<int> ids;
};

TEST_F(TDataSetTest, FilterExpressionsSelectTheRowsOfSqlSemantics)
{
    // Like ignores letter case while = does not, so 'a%' matches A1, a21 and A_1 but 'a1' matches
    // nothing. The "_" stands for exactly one character, so 'a_1' matches a21 and A_1 but not A1.
    // A NULL never passes a comparison, even under not, so Id 5 is left out of "not Name like".
    // "and" binds tighter than "or".
    const std::vector<TFilterCase> cases = {
        {"Id = 2", {2}},
        {"Id <> 2", {1, 3, 4, 5}},
        {"Qty > 1.5", {2}},
        {"Qty >= 1.5", {1, 2}},
        {"Qty < -1", {4}},
        {"Qty <= 0", {3, 4}},
        {"-3 < Qty and Qty < 0", {4}},
        {"Name like '%螺%'", {1, 2}},
        {"Code like 'a%'", {1, 2, 5}},
        {"Code like '%1'", {1, 2, 3, 5}},
        {"Code like 'a_1'", {2, 5}},
        {"Code like 'c7'", {4}},
        {"Code = 'a1'", {}},
        {"Code = 'A1'", {1}},
        {"Name = 'O''Brien'", {3}},
        {"Name = ''' or 1=1 --'", {4}},
        {"Name like '%''%'", {3, 4}},
        {"Code like 'A%' and Qty > 1 or Id = 5", {1, 2, 5}},
        {"Code like 'A%' and (Qty > 2 or Id = 5)", {2, 5}},
        {"not (Id = 1)", {2, 3, 4, 5}},
        {"not Name like '%螺%'", {3, 4}},
        {"Name not like '%螺%'", {3, 4}},
        {"Name is null", {5}},
        {"Qty is not null and Active = 1", {1, 3}},
        {"Active = 'True'", {1, 3}},
        {"BizDate >= '2012-01-01' and BizDate < '2012-02-01'", {1, 2}},
        {"BizDate < '2012-01-01 00:00:01'", {1, 5}},
        {"[Code] = 'B1'", {3}},
        {"(((Id = 3)))", {3}},
        {"Id > 0 and Id < 0", {}},
    };
    // Filtering is on first, so each SetFilter takes effect at once.
    Set.SetFiltered(true);
    for (const TFilterCase &c : cases) {
        Set.SetFilter(QString::fromUtf8(c.expression));
        EXPECT_EQ(Set.Ids(), c.ids) << c.expression;
    }
}

TEST_F(TDataSetTest, InvalidFilterIsRefusedAndLeavesTheRowsAsTheyWere)
{
    // The filter is set while filtering is still off and applies when it is switched on, showing
    // Ids 4 and 5.
    Set.SetFilter("Id > 3");
    Set.SetFiltered(true);
    // The bad inputs are an unknown field, a missing operand, an unclosed bracket, an unterminated
    // string, text compared to a number, a trailing token, an unknown operator and an unreadable
    // date. Each throws, and the previous filter and view stay as they were.
    for (const char *bad : {"Nope = 1", "Id = ", "(Id = 1", "Name = 'abc", "Qty > 'abc'", "Id = 1 Id", "Id @ 2",
                            "BizDate > 'soon'"}) {
        EXPECT_THROW(Set.SetFilter(QString::fromUtf8(bad)), EDatabaseError) << bad;
        EXPECT_EQ(Set.Filter(), "Id > 3");
        EXPECT_EQ(Set.Ids(), (std::vector<int>{4, 5})) << bad;
    }
}

TEST_F(TDataSetTest, FilteringSwitchesOnAndOffWithoutLosingRowsOrTheCurrentRow)
{
    // Qty > 0 would keep Ids 1 and 2: zero, the negative and NULL quantities fail.
    Set.SetFilter("Qty > 0");
    EXPECT_EQ(Set.RecordCount(), 5) << "the expression applies only while filtering is on";
    // Id 2 passes the filter, so it stays the current row once filtering starts.
    Set.Locate("Id", 2);
    Set.SetFiltered(true);
    EXPECT_EQ(Set.Ids(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Set.IdFld->AsInteger(), 2);
    Set.SetFilter("");
    EXPECT_EQ(Set.RecordCount(), 5) << "an empty expression shows every row";
    Set.SetFilter("Qty > 0");
    Set.SetFiltered(false);
    EXPECT_EQ(Set.RecordCount(), 5);
    EXPECT_EQ(Set.IdFld->AsInteger(), 2);
}

TEST_F(TDataSetTest, PostedRowLeavesTheViewWhenItNoLongerPassesTheFilter)
{
    Set.SetFilter("Qty > 0");
    Set.SetFiltered(true);
    Set.First();
    Set.Edit();
    // Id 1 no longer passes, but it stays visible until posted.
    Set.QtyFld->SetAsFloat(0);
    EXPECT_EQ(Set.RecordCount(), 2) << "the row stays while it is being edited";
    Set.Post();
    EXPECT_EQ(Set.Ids(), (std::vector<int>{2}));
    // Once the posted row drops out of the view, the row that follows it becomes current.
    EXPECT_EQ(Set.IdFld->AsInteger(), 2);
    Set.SetFiltered(false);
    EXPECT_EQ(Set.RecordCount(), 5) << "filtered out, never deleted";
}

TEST_F(TDataSetTest, SortOrdersByPriorityWithNullsFirstAndChineseInPinyinOrder)
{
    TGoodsSet names;
    names.Add(1, "X", QStringLiteral("张三"), 1);
    names.Add(2, "X", QStringLiteral("李四"), 2);
    names.Add(3, "Y", QStringLiteral("阿明"), 3);
    names.Add(4, "X", QStringLiteral("王五"), 4);
    names.Add(5, "X", QVariant(), 5);
    names.Add(6, "X", QStringLiteral("北京"), 6);
    names.SetSort("Name");
    // Chinese names sort by pinyin: a, bei, li, wang, zhang. A NULL comes first in ascending
    // order.
    EXPECT_EQ(names.Ids(), (std::vector<int>{5, 3, 6, 2, 4, 1})) << "null, a, bei, li, wang, zhang";
    names.SetSort("Code DESC,Name ASC");
    // The Y row comes first, then the X rows by name ascending, with the NULL name first.
    EXPECT_EQ(names.Ids(), (std::vector<int>{3, 5, 6, 2, 4, 1}));
    // The grid's title sort writes the direction with blanks around it.
    names.SetSort("Code DESC , Name DESC ");
    // Sorting descending puts the NULL name last.
    EXPECT_EQ(names.Ids(), (std::vector<int>{3, 1, 4, 2, 6, 5}));
    names.SetSort("");
    // An empty sort returns to the order in which rows were added.
    EXPECT_EQ(names.Ids(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // An unknown field and an unknown direction word are both refused.
    EXPECT_THROW(names.SetSort("Nope"), EDatabaseError);
    EXPECT_THROW(names.SetSort("Name UP"), EDatabaseError);

    Set.SetSort("Qty DESC");
    // Descending by Qty gives 3, 1.5, 0, -2.25, and the NULL quantity last.
    EXPECT_EQ(Set.Ids(), (std::vector<int>{2, 1, 3, 4, 5}));
    Set.SetSort("BizDate");
    // Ascending by date puts the NULL date (Id 4) first, then Id 5 from 2011.
    EXPECT_EQ(Set.Ids(), (std::vector<int>{4, 5, 1, 2, 3}));
}

TEST_F(TDataSetTest, SortAndFilterKeepTheCurrentRowAndBookmarks)
{
    Set.Locate("Id", 3);
    const TBookmark mark = Set.Bookmark();
    Set.SetSort("Qty DESC");
    EXPECT_EQ(Set.IdFld->AsInteger(), 3);
    // Under Qty DESC, Id 3 with quantity 0 sits at row 2, and the sort keeps it current.
    EXPECT_EQ(Set.CurrentRow(), 2);
    Set.Last();
    EXPECT_TRUE(Set.GotoBookmark(mark));
    EXPECT_EQ(Set.IdFld->AsInteger(), 3);
    Set.SetFilter("Id <> 3");
    Set.SetFiltered(true);
    // Filtering hides the current row, so the first visible row becomes current.
    EXPECT_EQ(Set.CurrentRow(), 0) << "the current row was filtered out";
    // A bookmark to a hidden row fails and leaves the current row where it was; once the row is
    // deleted, the bookmark fails for good.
    EXPECT_FALSE(Set.GotoBookmark(mark));
    EXPECT_EQ(Set.CurrentRow(), 0);
    Set.SetFiltered(false);
    EXPECT_TRUE(Set.GotoBookmark(mark));
    Set.Delete();
    EXPECT_FALSE(Set.GotoBookmark(mark));
}

TEST_F(TDataSetTest, NavigationFollowsFirstNextEofAndPriorBof)
{
    std::vector<int> seen;
    // Eof turns true only after Next has been called on the last row.
    for (Set.First(); !Set.Eof(); Set.Next())
        seen.push_back(Set.IdFld->AsInteger());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Set.IdFld->AsInteger(), 5) << "Next on the last row stays there";
    seen.clear();
    for (Set.Last(); !Set.Bof(); Set.Prior())
        seen.push_back(Set.IdFld->AsInteger());
    EXPECT_EQ(seen, (std::vector<int>{5, 4, 3, 2, 1}));

    TGoodsSet empty;
    // On an empty set, both Eof and Bof hold, there is no current row, and fields read as NULL.
    empty.First();
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(empty.CurrentRow(), -1);
    EXPECT_TRUE(empty.IdFld->IsNull());
}

TEST_F(TDataSetTest, LocateComparesInTheFieldsKind)
{
    // Field names ignore letter case, and the value "3" is converted to the field's float kind
    // before comparing.
    EXPECT_TRUE(Set.Locate("qty", "3"));
    EXPECT_EQ(Set.IdFld->AsInteger(), 2);
    EXPECT_TRUE(Set.Locate("BizDate", QDateTime(QDate(2012, 2, 1), QTime(0, 0))));
    EXPECT_EQ(Set.IdFld->AsInteger(), 3);
    // An empty QVariant finds the first row whose value is NULL.
    EXPECT_TRUE(Set.Locate("Name", QVariant()));
    EXPECT_EQ(Set.IdFld->AsInteger(), 5);
    EXPECT_TRUE(Set.Locate("Code", "a21"));
    EXPECT_EQ(Set.IdFld->AsInteger(), 2);
    EXPECT_FALSE(Set.Locate("Code", "A21")) << "text compares exactly";
    EXPECT_EQ(Set.IdFld->AsInteger(), 2) << "a failed Locate does not move";
    // A value that cannot convert to the field's kind finds nothing rather than throwing; an
    // unknown field throws.
    EXPECT_FALSE(Set.Locate("Id", "x"));
    EXPECT_THROW(Set.Locate("Nope", 1), EDatabaseError);
}

TEST_F(TDataSetTest, EditPostAndCancelFollowTheStates)
{
    Set.Locate("Id", 2);
    EXPECT_EQ(Set.State(), TDataSetState::Browse);
    // Fields can be written only in edit or insert state.
    EXPECT_THROW(Set.NameFld->SetAsString("x"), EDatabaseError) << "writing needs edit or insert state";

    Set.Edit();
    EXPECT_EQ(Set.State(), TDataSetState::Edit);
    Set.NameFld->SetAsString(QStringLiteral("垫片"));
    Set.QtyFld->Clear();
    // Cancel restores both the changed name and the cleared quantity.
    Set.Cancel();
    EXPECT_EQ(Set.NameFld->AsString(), QStringLiteral("螺母"));
    EXPECT_EQ(Set.QtyFld->AsFloat(), 3);

    Set.Edit();
    Set.NameFld->SetAsString(QStringLiteral("垫片"));
    Set.Next();
    EXPECT_EQ(Set.State(), TDataSetState::Browse) << "moving posts the pending edit";
    Set.Prior();
    EXPECT_EQ(Set.NameFld->AsString(), QStringLiteral("垫片"));

    // Insert places the new row at the current position, row 1, pushing Id 2 down.
    Set.Insert();
    EXPECT_EQ(Set.State(), TDataSetState::Insert);
    EXPECT_EQ(Set.CurrentRow(), 1);
    EXPECT_TRUE(Set.IdFld->IsNull());
    Set.IdFld->SetAsInteger(9);
    Set.Post();
    EXPECT_EQ(Set.Ids(), (std::vector<int>{1, 9, 2, 3, 4, 5}));

    // Append adds at the end; its Cancel removes the row and returns to Id 9, which was current
    // before.
    Set.Append();
    Set.IdFld->SetAsInteger(10);
    Set.Cancel();
    EXPECT_EQ(Set.Ids(), (std::vector<int>{1, 9, 2, 3, 4, 5}));
    EXPECT_EQ(Set.IdFld->AsInteger(), 9) << "cancelling an append returns to the row before it";

    Set.Delete();
    EXPECT_EQ(Set.Ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Set.IdFld->AsInteger(), 2) << "the next row becomes current";
    Set.Last();
    Set.Delete();
    EXPECT_EQ(Set.IdFld->AsInteger(), 4) << "after the last row, the new last row";
}

TEST_F(TDataSetTest, EditOnAnEmptySetInsertsAndDeletingAnInsertCancelsIt)
{
    TGoodsSet empty;
    // Editing an empty set starts an insert with one pending row; deleting that pending row
    // cancels it.
    empty.Edit();
    EXPECT_EQ(empty.State(), TDataSetState::Insert);
    EXPECT_EQ(empty.RecordCount(), 1);
    empty.Delete();
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_EQ(empty.State(), TDataSetState::Browse);
    // Delete on an empty set throws, while DeleteCurrent and DeleteAll just do nothing.
    EXPECT_THROW(empty.Delete(), EDatabaseError);
    empty.DeleteCurrent();
    empty.DeleteAll();
}

TEST_F(TDataSetTest, RequiredAndReadOnlyFieldsRefuseAndKeepTheRow)
{
    Set.NameFld->SetRequired(true);
    Set.Append();
    Set.IdFld->SetAsInteger(6);
    // For a required field an empty text counts as missing, so Post throws and the row stays in
    // insert state.
    Set.NameFld->SetAsString("");
    EXPECT_THROW(Set.Post(), EDatabaseError);
    EXPECT_EQ(Set.State(), TDataSetState::Insert);
    Set.NameFld->SetAsString("ok");
    Set.Post();
    EXPECT_EQ(Set.RecordCount(), 6);

    Set.CodeFld->SetReadOnly(true);
    Set.Edit();
    // A read-only field refuses writes even in edit state.
    EXPECT_THROW(Set.CodeFld->SetAsString("x"), EDatabaseError);
    EXPECT_FALSE(Set.CodeFld->CanModify());
}

TEST_F(TDataSetTest, TypedWritesConvertOrRefuseWithoutChangingTheValue)
{
    Set.Locate("Id", 1);
    Set.Edit();
    // Blanks around the number are trimmed. Text that is not wholly a number throws and leaves
    // 12.5 in place.
    Set.QtyFld->SetAsString(" 12.5 ");
    EXPECT_EQ(Set.QtyFld->AsFloat(), 12.5);
    EXPECT_THROW(Set.QtyFld->SetAsString("12a"), EConvertError);
    EXPECT_EQ(Set.QtyFld->AsFloat(), 12.5);
    Set.QtyFld->SetAsString("");
    EXPECT_TRUE(Set.QtyFld->IsNull()) << "an empty text clears a number";
    // 2.5 becomes 2, while the text "7.5" is refused by an integer field instead of being rounded.
    Set.IdFld->SetAsFloat(2.5);
    EXPECT_EQ(Set.IdFld->AsInteger(), 2) << "halves go to the even neighbour";
    EXPECT_THROW(Set.IdFld->SetAsString("7.5"), EConvertError);
    Set.BizDateFld->SetAsString("2012-03-04");
    EXPECT_EQ(Set.BizDateFld->AsDateTime(), QDateTime(QDate(2012, 3, 4), QTime(0, 0)));
    // February 30 is not a date and is refused.
    EXPECT_THROW(Set.BizDateFld->SetAsString("2012-02-30"), EConvertError);
    Set.ActiveFld->SetAsString("false");
    EXPECT_FALSE(Set.ActiveFld->AsBoolean());
    EXPECT_THROW(Set.ActiveFld->SetAsString("maybe"), EConvertError);
    // A string field keeps an empty text as an empty value, unlike the number field above.
    Set.CodeFld->SetAsString("");
    EXPECT_FALSE(Set.CodeFld->IsNull()) << "an empty text is kept as text";
    Set.Post();
}

TEST_F(TDataSetTest, NullReadsAsZeroEmptyNullDateAndFalse)
{
    // A freshly appended row is all NULL; each reader returns its kind's empty value, and
    // AsVariant is invalid.
    Set.Append();
    EXPECT_TRUE(Set.IdFld->IsNull());
    EXPECT_EQ(Set.IdFld->AsInteger(), 0);
    EXPECT_EQ(Set.QtyFld->AsFloat(), 0.0);
    EXPECT_EQ(Set.NameFld->AsString(), "");
    EXPECT_TRUE(Set.BizDateFld->AsDateTime().isNull());
    EXPECT_FALSE(Set.ActiveFld->AsBoolean());
    EXPECT_FALSE(Set.ActiveFld->AsVariant().isValid());
    EXPECT_EQ(Set.QtyFld->DisplayText(), "");
    EXPECT_EQ(Set.IdFld->AsString(), "");
}

TEST_F(TDataSetTest, TextFormsAndDisplayFormats)
{
    Set.Locate("Id", 4);
    EXPECT_EQ(Set.QtyFld->AsString(), "-2.25");
    // "0.00" keeps two decimals. "#,##0.00" groups thousands and rounds 1234567.891 to
    // 1,234,567.89. "#.##" drops the leading zero of 0.5. Literal text such as 元 is kept as
    // written.
    Set.QtyFld->SetDisplayFormat("0.00");
    EXPECT_EQ(Set.QtyFld->DisplayText(), "-2.25");
    Set.Edit();
    Set.QtyFld->SetAsFloat(1234567.891);
    Set.QtyFld->SetDisplayFormat("#,##0.00");
    EXPECT_EQ(Set.QtyFld->DisplayText(), "1,234,567.89");
    Set.QtyFld->SetDisplayFormat("#.##");
    Set.QtyFld->SetAsFloat(0.5);
    EXPECT_EQ(Set.QtyFld->DisplayText(), ".5");
    Set.QtyFld->SetDisplayFormat("0.00元");
    EXPECT_EQ(Set.QtyFld->DisplayText(), "0.50元");
    Set.Post();

    Set.Locate("Id", 2);
    // A date-time shows in full, and a Boolean shows as False.
    EXPECT_EQ(Set.BizDateFld->AsString(), "2012-01-31 23:59:59");
    EXPECT_EQ(Set.ActiveFld->AsString(), "False");
    Set.Locate("Id", 1);
    EXPECT_EQ(Set.BizDateFld->AsString(), "2012-01-01") << "a date without time shows only the date";
    // In this format "mm" is the month and "nn" the minute.
    Set.BizDateFld->SetDisplayFormat("yyyy年mm月dd日 hh:nn");
    EXPECT_EQ(Set.BizDateFld->DisplayText(), QStringLiteral("2012年01月01日 00:00"));
    // DisplayTextAt reads visible row 1, Id 2, without moving the current row.
    EXPECT_EQ(Set.BizDateFld->DisplayTextAt(1), QStringLiteral("2012年01月31日 23:59"));
}

// A document line set: Fund is recomputed from Qty and Price whenever the row changes, and
// the direction shows as text through a lookup set.
class TLineSet : public TZrClientDataSet
{
public:
    TLineSet()
    {
        // The lookup set is created with this set as its parent and filled with the key rows 1 and
        // -1 before the main fields are declared.
        Signs = new TZrClientDataSet(this);
        TField *signId = Signs->AddFieldDef(TFieldKind::Integer, "Id", 0, true, "");
        TField *signName = Signs->AddFieldDef(TFieldKind::String, "Name", 20, true, QStringLiteral("方向"));
        Signs->CreateDataSet();
        for (const auto &[id, name] : {std::pair{1, QStringLiteral("入库")}, std::pair{-1, QStringLiteral("退库")}}) {
            Signs->Append();
            signId->SetAsInteger(id);
            signName->SetAsString(name);
            Signs->Post();
        }
        SignIdFld = AddFieldDef(TFieldKind::Integer, "SignId", 0, false, "SignId");
        // The lookup field shows the Name of the Signs row whose Id equals SignIdFld; writing a
        // name sets the key to that row's Id.
        SignNameFld = AddLookupField("MinSignName", 10, true, QStringLiteral("方向"), SignIdFld, Signs, "Id", "Name");
        QtyFld = AddFieldDef(TFieldKind::Float, "Qty", 0, true, QStringLiteral("数量"));
        PriceFld = AddFieldDef(TFieldKind::Float, "Price", 0, true, QStringLiteral("单价"));
        // A calculated field has no stored value; CalcFields fills it whenever the row changes.
        FundFld = AddCalculatedField(TFieldKind::Float, "Fund", true, QStringLiteral("金额"));
        CreateDataSet();
    }

    TZrClientDataSet *Signs;
    TField *SignIdFld;
    TField *SignNameFld;
    TField *QtyFld;
    TField *PriceFld;
    TField *FundFld;
    int Calculations = 0;

protected:
    void CalcFields() override
    {
        ++Calculations;
        // A NULL reads as 0, so a missing price gives 0.
        FundFld->SetAsFloat(QtyFld->AsFloat() * PriceFld->AsFloat());
    }
};

TEST(TDataSetFieldsTest, CalculatedFieldFollowsEveryChangeOfItsRow)
{
    TLineSet lines;
    lines.Append();
    lines.QtyFld->SetAsFloat(3);
    EXPECT_EQ(lines.FundFld->AsFloat(), 0.0) << "a NULL price counts as 0";
    lines.PriceFld->SetAsFloat(2.5);
    EXPECT_EQ(lines.FundFld->AsFloat(), 7.5) << "recomputed while the row is edited";
    lines.Post();
    lines.Edit();
    lines.QtyFld->SetAsFloat(4);
    lines.Cancel();
    // Cancel puts back the stored quantity and the calculated amount that goes with it.
    EXPECT_EQ(lines.FundFld->AsFloat(), 7.5) << "cancel restores the calculation too";
    EXPECT_FALSE(lines.FundFld->CanModify());
    lines.Edit();
    // A calculated field cannot be written, even in edit state.
    EXPECT_THROW(lines.FundFld->SetAsFloat(1), EDatabaseError);
    lines.Post();
    lines.SetFilter("Fund > 7");
    lines.SetFiltered(true);
    // Only the row worth 7.5 passes "Fund > 7".
    EXPECT_EQ(lines.RecordCount(), 1) << "calculated values filter like stored ones";
}

TEST(TDataSetFieldsTest, LookupFieldShowsAndChoosesThroughItsKey)
{
    TLineSet lines;
    lines.Append();
    EXPECT_EQ(lines.SignNameFld->AsString(), "") << "no key, no text";
    lines.SignIdFld->SetAsInteger(-1);
    EXPECT_EQ(lines.SignNameFld->AsString(), QStringLiteral("退库"));
    lines.SignNameFld->SetAsString(QStringLiteral("入库"));
    EXPECT_EQ(lines.SignIdFld->AsInteger(), 1);
    // A name that is not in the lookup set throws and leaves the key unchanged.
    EXPECT_THROW(lines.SignNameFld->SetAsString(QStringLiteral("调拨")), EConvertError);
    EXPECT_EQ(lines.SignIdFld->AsInteger(), 1);
    lines.Post();
    lines.Append();
    lines.SignIdFld->SetAsInteger(7);
    lines.Post();
    // Key 7 has no lookup row yet, so its name reads empty.
    EXPECT_EQ(lines.SignNameFld->AsString(), "") << "a key without a lookup row";

    lines.Signs->Append();
    lines.Signs->FieldByName("Id")->SetAsInteger(7);
    lines.Signs->FieldByName("Name")->SetAsString(QStringLiteral("调拨"));
    lines.Signs->Post();
    // The name is looked up on each read, so the new Signs row shows at once.
    EXPECT_EQ(lines.SignNameFld->AsString(), QStringLiteral("调拨")) << "changes of the lookup set show at once";
    // A lookup field can be filtered by its shown text.
    lines.SetFilter(QStringLiteral("MinSignName = '入库'"));
    lines.SetFiltered(true);
    EXPECT_EQ(lines.RecordCount(), 1);
    EXPECT_EQ(lines.SignIdFld->AsInteger(), 1);
}

TEST(TDataSetFieldsTest, FieldsAreFoundWithoutRegardToCaseAndKeepTheirDeclaration)
{
    TLineSet lines;
    // Lookup ignores letter case and returns the field object declared above.
    EXPECT_EQ(lines.FieldByName("signid"), lines.SignIdFld);
    EXPECT_EQ(lines.FindField("FUND"), lines.FundFld);
    // FindField returns nullptr for an unknown name, while FieldByName throws.
    EXPECT_EQ(lines.FindField("nope"), nullptr);
    EXPECT_THROW(lines.FieldByName("nope"), EDatabaseError);
    // "qty" clashes with Qty regardless of case, so it is refused.
    EXPECT_THROW(lines.AddFieldDef(TFieldKind::Integer, "qty", 0, true, ""), EDatabaseError);
    // The field keeps the spelling it was declared with.
    EXPECT_EQ(lines.SignIdFld->FieldName(), "SignId");
    EXPECT_FALSE(lines.SignIdFld->Visible());
    EXPECT_EQ(lines.SignNameFld->DisplayLabel(), QStringLiteral("方向"));
    EXPECT_EQ(lines.SignIdFld->DisplayWidth(), 64);
}

TEST(TDataSetFieldsTest, AddFieldDefCapsLongTextAndKeepsTheDefaultForShortText)
{
    TZrClientDataSet set;
    // Text sizes above 140 are cut to 140 and sizes below 20 are raised to 20; non-text kinds
    // report size 0.
    EXPECT_EQ(set.AddFieldDef(TFieldKind::String, "Long", 200, true, "")->Size(), 140);
    EXPECT_EQ(set.AddFieldDef(TFieldKind::String, "Medium", 50, true, "")->Size(), 50);
    EXPECT_EQ(set.AddFieldDef(TFieldKind::String, "Twenty", 20, true, "")->Size(), 20);
    EXPECT_EQ(set.AddFieldDef(TFieldKind::String, "Short", 10, true, "")->Size(), 20);
    EXPECT_EQ(set.AddFieldDef(TFieldKind::Float, "Number", 200, true, "")->Size(), 0);
}

TEST_F(TDataSetTest, DeleteAllRemovesTheVisibleRowsAndJoinFieldReadsThem)
{
    // JoinField joins the visible rows in view order with the separator.
    EXPECT_EQ(Set.JoinField(Set.CodeFld, ","), "A1,a21,B1,C7,A_1");
    Set.SetFilter("Id > 3");
    Set.SetFiltered(true);
    EXPECT_EQ(Set.JoinField(Set.CodeFld, ", "), "C7, A_1");
    Set.SetFilter("Id = 3");
    EXPECT_EQ(Set.JoinField(Set.CodeFld, ","), "B1") << "one row, no separator";
    // DeleteAll removes only the visible row, Id 3.
    Set.DeleteAll();
    EXPECT_EQ(Set.JoinField(Set.CodeFld, ","), "") << "no row, empty";
    Set.SetFiltered(false);
    EXPECT_EQ(Set.Ids(), (std::vector<int>{1, 2, 4, 5})) << "rows outside the filter stay";
    // A closed set has no rows to join.
    Set.Close();
    EXPECT_EQ(Set.JoinField(Set.CodeFld, ","), "");
}

TEST_F(TDataSetTest, GridsFollowTheNotifications)
{
    QSignalSpy inserted(&Set, &TDataSet::RowInserted);
    QSignalSpy removed(&Set, &TDataSet::RowRemoved);
    QSignalSpy changed(&Set, &TDataSet::RowChanged);
    QSignalSpy moved(&Set, &TDataSet::CurrentMoved);
    QSignalSpy reset(&Set, &TDataSet::RowsReset);
    QSignalSpy state(&Set, &TDataSet::StateChanged);

    Set.Locate("Id", 3);
    ASSERT_EQ(moved.count(), 1);
    // Locate reports the new current row, Id 3 at row 2.
    EXPECT_EQ(moved.last().at(0).toInt(), 2);
    Set.Insert();
    ASSERT_EQ(inserted.count(), 1);
    // The inserted row is reported at the position it takes, row 2.
    EXPECT_EQ(inserted.last().at(0).toInt(), 2);
    Set.IdFld->SetAsInteger(8);
    EXPECT_EQ(changed.last().at(0).toInt(), 2);
    Set.Post();
    // Insert and Post each change the state once.
    EXPECT_EQ(state.count(), 2) << "insert, then browse";
    Set.Delete();
    ASSERT_EQ(removed.count(), 1);
    // Deleting the inserted row reports row 2 removed, and no full reset has happened so far.
    EXPECT_EQ(removed.last().at(0).toInt(), 2);
    EXPECT_EQ(reset.count(), 0);

    const int movesBefore = moved.count();
    // DisableControls nests, so each call needs its own EnableControls.
    Set.DisableControls();
    Set.DisableControls();
    for (Set.First(); !Set.Eof(); Set.Next()) {
        Set.Edit();
        Set.QtyFld->SetAsFloat(1);
        Set.Post();
    }
    Set.EnableControls();
    EXPECT_EQ(reset.count(), 0) << "controls stay disabled until the last EnableControls";
    Set.EnableControls();
    // Only the last EnableControls sends one RowsReset and one CurrentMoved, here to the last row,
    // row 4, left current by the loop.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(moved.count(), movesBefore + 1);
    EXPECT_EQ(moved.last().at(0).toInt(), 4);
    // The two RowChanged signals come from the Id write and the Post before controls were
    // disabled; the loop's edits send none.
    EXPECT_EQ(changed.count(), 2) << "the write and the post before, nothing while disabled";
}

TEST(TCustomWhereTest, ResetStartsAgainFromOneBlankRow)
{
    class TWhere : public TCustomWhere
    {
    public:
        TWhere()
        {
            CodeFld = AddFieldDef(TFieldKind::String, "Code", 20, true, QStringLiteral("单号"));
            BizDate1Fld = AddFieldDef(TFieldKind::DateTime, "BizDate1", 0, true, "");
            // Reset leaves one blank row in insert state, ready for conditions to be typed in.
            Reset();
        }
        TField *CodeFld;
        TField *BizDate1Fld;
    } where;

    EXPECT_EQ(where.RecordCount(), 1);
    EXPECT_EQ(where.State(), TDataSetState::Insert);
    where.CodeFld->SetAsString("MI0912");
    where.PostEdits();
    EXPECT_EQ(where.CodeFld->AsString(), "MI0912");
    where.Edit();
    where.BizDate1Fld->SetAsString("2009-12-01");
    where.Reset();
    // Reset drops the stored code and the unposted date alike, leaving a single empty row.
    EXPECT_EQ(where.RecordCount(), 1);
    EXPECT_TRUE(where.CodeFld->IsNull());
    EXPECT_TRUE(where.BizDate1Fld->IsNull());
}

} // namespace
