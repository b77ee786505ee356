/*
 * Checks two things about TCompany: how IsNamed decides whether a name is long enough, and how
 * LoadCompany and SaveCompany move the single Company row between the object and the database. The
 * database tests run through the TSettingsDbTest fixture's Db(). They compare rows as text built
 * by StoredRows.
 */
#include "core/tdatabase.h"
#include "support/tsettingsdbtest.h"
#include "users/tcompany.h"

#include <QSqlQuery>

namespace {

// The cutoff falls at eight bytes. "岚禾ABC" is 4+3=7 bytes and is not named, while "岚禾ABCD" is 8
// bytes and is; the empty name is 0 bytes.
TEST(TCompanyNamed, ANameCountsFromEightBytesInItsGbkForm)
{
    struct Case
    {
        const char *name;
        bool named;
    };
    // Chinese characters take two bytes in GBK, letters and digits one.
    const Case cases[] = {{"", false},         {"岚禾公", false},    {"岚禾公A", false}, {"岚禾公司", true},
                          {"ABCDEFG", false},  {"ABCDEFGH", true},   {"岚禾ABC", false}, {"岚禾ABCD", true}};
    for (const Case &c : cases) {
        TCompany company;
        company.CompanyName = QString::fromUtf8(c.name);
        EXPECT_EQ(company.IsNamed(), c.named) << c.name;
    }
}

class TCompanyTest : public TSettingsDbTest
{
protected:
    // Each row becomes its nine columns joined by '|', with NULL written as "null". A whole row
    // can then be compared as one string. Updated is not among the columns, so tests check it
    // through the loaded object instead.
    QStringList StoredRows()
    {
        QSqlQuery query = Db().Select("select Id, CompanyName, Manager, Tel, Fax, Address, Zip, Profile, UseCount from Company "
                                      "order by Id");
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < 9; ++i)
                values << (query.value(i).isNull() ? "null" : query.value(i).toString());
            rows << values.join('|');
        }
        return rows;
    }
};

TEST_P(TCompanyTest, EmptyTableLoadsEmptyAndSavingInsertsTheRowWithTheObjectsId)
{
    Db().Execute("delete from Company");
    TCompany company;
    company.CompanyName = "旧";
    company.Id = 9;
    company.UseCount = 3;
    company.Updated = true;
    // With no row in the table, LoadCompany resets the fields to defaults (Id 0, empty name,
    // UseCount 0, Updated false) instead of keeping the earlier values.
    company.LoadCompany();
    EXPECT_EQ(company.Id, 0);
    EXPECT_EQ(company.CompanyName, "");
    EXPECT_EQ(company.UseCount, 0);
    EXPECT_FALSE(company.Updated);

    company.CompanyName = "岚禾机械厂";
    company.Manager = "张三";
    // A 3000-character profile checks that long text comes back intact.
    company.Profile = QString(3000, QChar(u'简'));
    // With the table empty, saving inserts a row whose Id is the object's Id, 0 after the load
    // above.
    company.SaveCompany();
    ASSERT_EQ(StoredRows().size(), 1);
    EXPECT_TRUE(StoredRows()[0].startsWith("0|岚禾机械厂|张三|"));
    TCompany reloaded;
    reloaded.LoadCompany();
    EXPECT_EQ(reloaded.Id, 0);
    EXPECT_EQ(reloaded.Profile, company.Profile);
}

TEST_P(TCompanyTest, SavingUpdatesTheRowAndLeavesUseCountAlone)
{
    // Updated is passed as a bound parameter, not written into the SQL text.
    Db().Execute("update Company set UseCount=17, Updated=:Updated", {{"Updated", true}});
    TCompany company;
    company.LoadCompany();
    const int id = company.Id;
    EXPECT_EQ(company.UseCount, 17);
    EXPECT_TRUE(company.Updated);
    company.CompanyName = "岚禾机械厂";
    company.Manager = "李四";
    company.Tel = "0571-88888888";
    company.Fax = "0571-88888889";
    company.Address = "杭州市西湖区";
    company.Zip = "310000";
    // The CR-LF pair checks that line breaks are stored and reloaded unchanged.
    company.Profile = "专业生产\r\n五金配件";
    // The stored row below still shows 17, so SaveCompany never writes UseCount.
    company.UseCount = 99;
    company.SaveCompany();
    EXPECT_EQ(StoredRows(),
              QStringList({QStringLiteral("%1|岚禾机械厂|李四|0571-88888888|0571-88888889|杭州市西湖区|310000|专业生产\r\n五金配件|17")
                               .arg(id)}));
    TCompany reloaded;
    reloaded.LoadCompany();
    EXPECT_EQ(reloaded.Address, "杭州市西湖区");
    EXPECT_EQ(reloaded.Profile, company.Profile);
    EXPECT_TRUE(reloaded.Updated);
}

LANHE_DB_TEST_SUITE(TCompanyTest);

} // namespace
