/*
 * Checks how TPickListSet grows the options table through SetCount: new rows take the keys after
 * the largest existing one and carry a NULL List, and a smaller count never deletes rows.
 * StoredLists reads the table directly, so the checks see what was written rather than what the
 * set holds.
 */
#include "core/tdatabase.h"
#include "support/tsettingsdbtest.h"
#include "users/tpicklistset.h"

#include <QSqlQuery>

namespace {

class TPickListSetTest : public TSettingsDbTest
{
protected:
    // Keys in order, with "null" for a NULL List.
    QStringList StoredLists()
    {
        // Ordered by key so the comparison does not depend on insert order; a NULL List is written
        // as null to tell it apart from empty text.
        QSqlQuery query = Db().Select("select [Key], List from options order by [Key]");
        QStringList rows;
        while (query.next())
            rows << QStringLiteral("%1:%2").arg(query.value(0).toInt()).arg(query.value(1).isNull() ? "null" : query.value(1).toString());
        return rows;
    }
};

TEST_P(TPickListSetTest, CountThreeOnAnEmptyTableInsertsKeysOneToThree)
{
    Db().Execute("delete from options");
    TPickListSet lists;
    EXPECT_EQ(lists.Count(), 0);
    // On an empty table the keys start at 1.
    lists.SetCount(3);
    EXPECT_EQ(StoredLists(), QStringList({"1:null", "2:null", "3:null"}));
    EXPECT_EQ(lists.Count(), 3);
    lists.Last();
    EXPECT_EQ(lists.KeyFld()->AsInteger(), 3);
    // A NULL List reads as an empty string.
    EXPECT_EQ(lists.ListFld()->AsString(), "");
    // A second set reads the same three rows back from the table.
    TPickListSet reread;
    EXPECT_EQ(reread.Count(), 3);
}

TEST_P(TPickListSetTest, MissingListsFollowTheLargestKeyAndCountNeverShrinks)
{
    Db().Execute("delete from options");
    Db().Execute("insert into options([Key], [Label], List) values (5, '颜色', '红,绿')");
    Db().Execute("insert into options([Key], [Label], List) values (9, '尺寸', 'S,M')");
    TPickListSet lists;
    lists.SetCount(1);
    // Two rows already exist, so counts of 1 and 2 change nothing.
    lists.SetCount(2);
    EXPECT_EQ(StoredLists(), QStringList({"5:红,绿", "9:S,M"}));
    // Two more rows are needed; they take keys 10 and 11, after the largest key 9, not 1 and 2.
    lists.SetCount(4);
    EXPECT_EQ(StoredLists(), QStringList({"5:红,绿", "9:S,M", "10:null", "11:null"}));
    EXPECT_EQ(lists.Count(), 4);
}

LANHE_DB_TEST_SUITE(TPickListSetTest);

} // namespace
