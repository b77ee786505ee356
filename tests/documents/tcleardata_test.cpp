/*
 * Tests TClearData in both scopes, and the dialog that chooses a scope. The fixture builds three
 * materials, an audited receipt (120.5 of material 1, 40 of material 2), an unaudited receipt of
 * 7, and a product with its bill of materials. It adds a production order and an issue against it.
 * BusinessOnly removes the documents and orders but keeps stock matching an audited opening
 * receipt it writes. Everything is refused outright while a requisition names a material.
 * Documents are written as operator "sa".
 */
#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "documents/tcleardata.h"
#include "documents/tmaterialsin.h"
#include "documents/ui/tcleardatafrm.h"
#include "support/tschemadbtest.h"
#include "users/toperator.h"

#include <QRadioButton>
#include <QSqlQuery>

namespace {

// A small factory: two materials in stock from audited receipts, one without stock, a requisition
// on its way, a product with its bill of materials, a production order, an issue and an
// unaudited receipt.
class TClearDataTest : public TSchemaDbTest
{
protected:
    void SetUp() override
    {
        TSchemaDbTest::SetUp();
        // "sa" becomes the writer and auditor of the documents saved here, and the expected
        // Checkman of the opening receipt.
        m_operator.LoginId = QStringLiteral("sa");
        CurrentOperator = &m_operator;
        for (int id : {1, 2, 3})
            Db().ExecSQL("insert into Materials (Id, Code, Name, Apps) values (:Id, :Code, :Name, 0)",
                         {{"Id", id}, {"Code", QStringLiteral("M%1").arg(id)}, {"Name", QStringLiteral("钢板%1").arg(id)}});
        // Audited, so its quantities form the stock; the unaudited receipt of 7 is not part of the
        // stock clearing keeps.
        Receive({{1, 120.5}, {2, 40}}, true);
        Receive({{1, 7}}, false);
        Db().Execute("insert into Products (Id, Code, Name) values (1, 'P1', '机箱')");
        Db().Execute("insert into productbom (Id, ProductId, MaterialId, Qty) values (1, 1, 1, 2)");
        Db().Execute("insert into touchans (Id, ProductId, Qty, Status) values (1, 1, 10, '执行')");
        Db().Execute("insert into materialsout (Id, Code, TouchanId, SignId) values (1, 'MT12010001', 1, 1)");
        Db().Execute("insert into materialsoutdl (dlId, MastId, MaterialId, Qty) values (1, 1, 1, 3)");
    }
    void TearDown() override
    {
        CurrentOperator = nullptr;
        TSchemaDbTest::TearDown();
    }

    // An ASSERT here returns only from this helper; the failure is still recorded for the test.
    void Receive(const QList<QPair<int, double>> &lines, bool audit)
    {
        RMaterialIn bill;
        bill.BizDate = QDateTime(QDate(2012, 1, 4), QTime(0, 0));
        bill.TypeId = 1;
        for (const auto &[material, qty] : lines) {
            RMaterialIndl line;
            line.MaterialId = material;
            line.Qty = qty;
            bill.Lines << line;
        }
        TMaterialsIn receipts;
        QString reason;
        ASSERT_TRUE(receipts.SaveBill(bill, reason)) << reason.toStdString();
        if (audit) {
            ASSERT_TRUE(receipts.ToggleAudit(bill));
        }
    }
    void AddRequisition()
    {
        // An audited requisition of 30 for material 2. Apps is set by hand to match the 30 in
        // transit.
        Db().Execute("insert into materialsapp (Id, Code, MaterialId, Qty, Checkman, CheckTime) "
                     "values (1, 'MA12010001', 2, 30, 'sa', '2012-01-04 00:00:00')");
        Db().Execute("update Materials set Apps=30 where Id=2");
    }

    QVariant Value(const QString &sql)
    {
        QSqlQuery query = Db().Select(sql);
        // No row gives an invalid QVariant.
        return query.next() ? query.value(0) : QVariant();
    }
    int Count(const QString &table) { return Value("select count(*) from " + table).toInt(); }
    double Stock(int material) { return Value(QStringLiteral("select Stock from Materials where Id=%1").arg(material)).toDouble(); }
    // Rows of every table clearing touches, in its order.
    QList<int> Counts()
    {
        QList<int> counts;
        for (const char *table : {"materialsindl", "materialsin", "materialsoutdl", "materialsout", "productsindl", "productsin",
                                  "touchans", "productbom", "products", "materials", "materialsapp", "schemaversion"})
            counts << Count(table);
        return counts;
    }

private:
    TOperator m_operator;
};

TEST_P(TClearDataTest, BusinessDataGoesWhileStockStaysTrueToTheDocuments)
{
    AddRequisition();
    TClearData(Db()).Clear(TClearData::BusinessOnly);

    // The opening receipt has two lines, for materials 1 and 2; material 3 has no stock and gets
    // none. The bill of materials, product, materials, requisition and schema version remain;
    // every other document and the production order are gone.
    EXPECT_EQ(Counts(), (QList<int>{2, 1, 0, 0, 0, 0, 0, 1, 1, 3, 1, 1}));
    EXPECT_EQ(Stock(1), 120.5);
    EXPECT_EQ(Stock(2), 40);
    EXPECT_EQ(Stock(3), 0);
    // The requisition survives, so its quantity in transit stays.
    EXPECT_EQ(Value("select Apps from Materials where Id=2").toDouble(), 30);
    // The opening receipt is audited and counted, so stock is what the documents say.
    EXPECT_EQ(Value("select Notes from materialsin").toString(), QStringLiteral("期初库存"));
    EXPECT_EQ(Value("select TypeId from materialsin").toInt(), TClearData::OpeningReceiptType);
    EXPECT_EQ(Value("select Checkman from materialsin").toString(), QStringLiteral("sa"));

    // A later audit recomputes from the documents and keeps the opening stock.
    Receive({{1, 2}, {3, 5}}, true);
    EXPECT_EQ(Stock(1), 122.5);
    EXPECT_EQ(Stock(2), 40);
    EXPECT_EQ(Stock(3), 5);
}

TEST_P(TClearDataTest, EverythingClearsTheMasterDataUnlessARequisitionNamesAMaterial)
{
    AddRequisition();
    const QList<int> before = Counts();
    // The requisition naming material 2 blocks the clear. Unchanged counts show nothing was
    // deleted, not even the documents.
    EXPECT_THROW(TClearData(Db()).Clear(TClearData::Everything), EDatabaseError);
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(Stock(1), 120.5);

    Db().Execute("delete from materialsapp");
    TClearData(Db()).Clear(TClearData::Everything);
    // Only the schema version row is left.
    EXPECT_EQ(Counts(), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_P(TClearDataTest, TheDialogAsksForAScopeAndAConfirmation)
{
    AddRequisition();
    const QList<int> before = Counts();
    TClearDataFrm dialog(Db());
    dialog.show();
    // Accepting with no scope chosen shows a message and leaves the dialog open.
    dialog.accept();
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("必须选择要清除的数据范围!"));
    EXPECT_TRUE(dialog.isVisible());

    dialog.EverythingButton()->setChecked(true);
    // Queues the answer to the confirmation question; false declines, so nothing is cleared.
    Prompter.Answers = {false};
    dialog.accept();
    EXPECT_TRUE(Prompter.Texts.last().contains(QStringLiteral("所选中的数据")));
    EXPECT_EQ(Counts(), before);
    EXPECT_TRUE(dialog.isVisible());

    // Refused by the requisition: the integrity message, nothing deleted, still open.
    Prompter.Answers = {true};
    // Confirmed, but the requisition still refuses Everything; the dialog reports it and stays
    // open.
    dialog.accept();
    EXPECT_TRUE(Prompter.LastInfo().startsWith(QStringLiteral("为了数据的完整性"))) << Prompter.LastInfo().toStdString();
    EXPECT_EQ(Counts(), before);
    EXPECT_TRUE(dialog.isVisible());

    dialog.BusinessOnlyButton()->setChecked(true);
    Prompter.Answers = {true};
    // BusinessOnly is not blocked by the requisition, so the dialog closes after clearing; stock
    // keeps the documented quantity.
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Count("touchans"), 0);
    EXPECT_EQ(Stock(1), 120.5);
}

LANHE_DB_TEST_SUITE(TClearDataTest);

} // namespace
