/*
 * Tests field pairs that pair a stored Id field with a shown name looked up from a small row set.
 * Three direction pairs map SignId 1 and -1 to each kind's own names. Each data set gets its own
 * lookup rows. The receipt-type pair reads its names from the materialsintype table, including
 * rows added later.
 */
#include "core/econverterror.h"
#include "core/tdatabase.h"
#include "core/tzrclientdataset.h"
#include "documents/tminsignidfld.h"
#include "documents/tmintypeidfld.h"
#include "documents/tmoutsignidfld.h"
#include "documents/tpinsignidfld.h"
#include "support/tschemadbtest.h"

#include <functional>
#include <memory>

namespace {

struct TDirectionCase
{
    const char *nameField;
    // Creates the field pair on the given data set, before the data set is created.
    std::function<std::unique_ptr<TLookupIdFld>(TDataSet *)> create;
    QString normal;
    QString reverse;
};

TEST(TDirectionFieldTest, EachKindShowsItsOwnDirectionNames)
{
    const TDirectionCase cases[] = {
        {"MinSignName", [](TDataSet *set) { return std::make_unique<TMinsignIdFld>(set); }, QStringLiteral("入库"),
         QStringLiteral("退库")},
        {"MoutSignName", [](TDataSet *set) { return std::make_unique<TMoutsignIdFld>(set); }, QStringLiteral("领料"),
         QStringLiteral("退料")},
        {"PinSignName", [](TDataSet *set) { return std::make_unique<TPinsignIdFld>(set); }, QStringLiteral("入库"),
         QStringLiteral("退库")},
    };
    for (const TDirectionCase &direction : cases) {
        SCOPED_TRACE(direction.nameField);
        TZrClientDataSet lines;
        const auto sign = direction.create(&lines);
        lines.CreateDataSet();
        // The Id is stored but hidden; only the name column is shown.
        EXPECT_EQ(sign->IdFld()->FieldName(), "SignId");
        EXPECT_FALSE(sign->IdFld()->Visible());
        EXPECT_EQ(sign->NameFld()->FieldName(), direction.nameField);
        EXPECT_EQ(sign->NameFld()->Caption(), QStringLiteral("方向"));
        EXPECT_TRUE(sign->NameFld()->Visible());

        lines.Append();
        // Setting Id -1 makes the name read as the reverse direction; setting the normal name
        // writes Id 1 back.
        sign->IdFld()->SetAsInteger(-1);
        EXPECT_EQ(sign->NameFld()->AsString(), direction.reverse);
        sign->NameFld()->SetAsString(direction.normal);
        EXPECT_EQ(sign->IdFld()->AsInteger(), 1);
        // A name not among the lookup rows is refused with EConvertError.
        EXPECT_THROW(sign->NameFld()->SetAsString(QStringLiteral("调拨")), EConvertError);
        lines.Post();
    }
}

TEST(TDirectionFieldTest, EveryDataSetHasItsOwnLookupRows)
{
    TZrClientDataSet first;
    TZrClientDataSet second;
    TMinsignIdFld firstSign(&first);
    TMinsignIdFld secondSign(&second);
    // Two sets get separate lookup rows; each lookup set is parented to the data set it serves.
    EXPECT_NE(firstSign.LookupSet(), secondSign.LookupSet());
    EXPECT_EQ(firstSign.LookupSet()->parent(), &first);
}

class TMintypeIdFldTest : public TSchemaDbTest
{
};

TEST_P(TMintypeIdFldTest, ShowsTheStoredReceiptTypes)
{
    // Id 7 is added by the test, beside the rows the schema already has.
    Db().ExecSQL("insert into materialsintype (Id, Name) values (7, :Name)", {{"Name", QStringLiteral("退货入库")}});
    TZrClientDataSet receipts;
    TMintypeIdFld type(&receipts);
    receipts.CreateDataSet();
    EXPECT_EQ(type.IdFld()->FieldName(), "TypeId");
    EXPECT_FALSE(type.IdFld()->Visible());
    EXPECT_EQ(type.NameFld()->FieldName(), "MinTypeName");
    EXPECT_EQ(type.NameFld()->Caption(), QStringLiteral("类别"));
    receipts.Append();
    type.IdFld()->SetAsInteger(1);
    // Id 1 is not inserted here, yet it reads as a name.
    EXPECT_EQ(type.NameFld()->AsString(), QStringLiteral("采购入库"));
    type.NameFld()->SetAsString(QStringLiteral("退货入库"));
    EXPECT_EQ(type.IdFld()->AsInteger(), 7) << "rows added by the company count like the starting ones";
    receipts.Post();
}

LANHE_DB_TEST_SUITE(TMintypeIdFldTest);

} // namespace
