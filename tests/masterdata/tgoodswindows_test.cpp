/*
 * Tests the materials and products windows and their pickers. It covers the search field
 * remembered in the globals MaterialSearchField and ProductSearchField, how the class tree and the
 * search row combine their filters, the shared line picker and the callback picker, the products
 * picker's order placer, and the BOM frame that follows the product grid. SetUp saves both globals
 * and TearDown restores them. SetUp also adds three material classes and four materials whose look
 * ids, names and specs are picked for the filter cases. TearDown frees the shared line picker so a
 * later test starts without it.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ui/tzrcombobox.h"
#include "core/ui/tzredit.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tclasstree.h"
#include "masterdata/ui/tgoodspane.h"
#include "masterdata/ui/tgoodssearchrow.h"
#include "masterdata/ui/tmaterialgrid.h"
#include "masterdata/ui/tmaterialsinfofrm.h"
#include "masterdata/ui/tmaterialspickfrm.h"
#include "masterdata/ui/tprodetailsfra.h"
#include "masterdata/ui/tproductbomgrid.h"
#include "masterdata/ui/tproductgrid.h"
#include "masterdata/ui/tproductsinfofrm.h"
#include "masterdata/ui/tproductspickfrm.h"
#include "masterdata/tproductbomset.h"
#include "masterdata/tproductset.h"
#include "support/tmodalsteps.h"
#include "tmaterialdbtest.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <tuple>

namespace {

class TGoodsWindowsTest : public TMaterialDbTest
{
protected:
    void SetUp() override
    {
        TMaterialDbTest::SetUp();
        m_materialField = MaterialSearchField;
        m_productField = ProductSearchField;
        for (const auto &[code, name] : {std::pair{"01", "钢材"}, {"0101", "板材"}, {"02", "紧固件"}})
            Db().Execute("insert into materialclass (Code, Name) values (:Code, :Name)", {{"Code", code}, {"Name", name}});
        // Look ids GB, GBX and GBL match "gb"; names of 1, 2 and 3 contain 钢, and specs of 2, 3
        // and 4 contain it.
        Insert(1, "01", "GB", QStringLiteral("冷轧钢板"), QStringLiteral("1.5mm"));
        Insert(2, "0101", "GBX", QStringLiteral("镀锌钢板"), QStringLiteral("钢 2mm"));
        Insert(3, "02", "LM", QStringLiteral("不锈钢螺母"), QStringLiteral("M6 钢"));
        Insert(4, "02", "GBL", QStringLiteral("六角螺栓"), QStringLiteral("M8×30 钢"));
    }

    void TearDown() override
    {
        delete TMaterialsPickFrm::LinePicker();
        MaterialSearchField = m_materialField;
        ProductSearchField = m_productField;
        TMaterialDbTest::TearDown();
    }

    void Insert(int id, const QString &classId, const QString &lookId, const QString &name, const QString &spec)
    {
        Db().Execute("insert into Materials (Id, ClassId, LookId, Code, Name, S1, Stock) "
                     "values (:Id, :ClassId, :LookId, :Code, :Name, :S1, 0)",
                     {{"Id", id}, {"ClassId", classId}, {"LookId", lookId}, {"Code", QStringLiteral("M%1").arg(id)},
                      {"Name", name}, {"S1", spec}});
    }

    // The identifiers the set shows, in order.
    static QList<int> Shown(TGoodsSet &set)
    {
        QList<int> ids;
        // The walk runs from First to Eof and then rewinds, so the set is not left past its last
        // row.
        for (set.First(); !set.Eof(); set.Next())
            ids << set.IdFld()->AsInteger();
        set.First();
        return ids;
    }

    static void Choose(TGoodsPickFrm &picker)
    {
        QTest::mouseClick(picker.ChooseButton(), Qt::LeftButton);
    }

private:
    int m_materialField = -1;
    int m_productField = -1;
};

TEST_P(TGoodsWindowsTest, TheWindowStartsWithTheRememberedFieldAndLeavesItsOwnPickWhenDestroyed)
{
    const struct
    {
        int remembered;
        int picked;
        QString text;
    } cases[] = {{6, 6, QStringLiteral("单位")}, {1, 1, QStringLiteral("品名")}, {7, -1, ""}, {-1, -1, ""}};
    for (const auto &c : cases) {
        MaterialSearchField = c.remembered;
        auto *form = new TMaterialsInfoFrm;
        TGoodsSearchRow *row = form->Pane()->SearchRow();
        EXPECT_EQ(row->FieldList()->count(), 7);
        EXPECT_EQ(row->FieldIndex(), c.picked) << c.remembered;
        EXPECT_EQ(row->FieldList()->currentText(), c.text) << c.remembered;
        delete form;
        EXPECT_EQ(MaterialSearchField, c.picked) << "destroyed unchanged";
    }
    auto *form = new TMaterialsInfoFrm;
    // The pick reaches the global only when the window is deleted, not when it changes.
    form->Pane()->SearchRow()->SetFieldIndex(3);
    EXPECT_EQ(MaterialSearchField, -1) << "only a window that goes stores its pick";
    delete form;
    EXPECT_EQ(MaterialSearchField, 3);
}

TEST_P(TGoodsWindowsTest, TheClassAndTheSearchRowNarrowTheSameRowsTogether)
{
    TMaterialsInfoFrm form;
    TGoodsPane &pane = *form.Pane();
    TGoodsSet &set = *pane.Grid()->GoodsSet();
    TGoodsSearchRow &row = *pane.SearchRow();
    ASSERT_EQ(Shown(set), QList<int>({1, 2, 3, 4}));

    QTest::keyClicks(row.LookIdBox(), "gb");
    // "gb" keeps Ids 1, 2 and 4 while the root is selected; selecting 01 also keeps 0101, leaving
    // 1 and 2.
    EXPECT_EQ(Shown(set), QList<int>({1, 2, 4})) << "the root selected: every class";
    ASSERT_TRUE(pane.Tree()->SelectCode("01"));
    EXPECT_EQ(Shown(set), QList<int>({1, 2})) << "the class and its sub-classes";
    ASSERT_TRUE(pane.Tree()->SelectCode(""));
    row.LookIdBox()->clear();
    EXPECT_EQ(Shown(set), QList<int>({1, 2, 3, 4}));

    row.SetFieldIndex(1);
    ASSERT_EQ(row.FieldList()->currentText(), QStringLiteral("品名"));
    row.ValueBox()->insert(QStringLiteral("钢"));
    // With 品名 picked, 钢 keeps the three materials whose names contain it.
    EXPECT_EQ(Shown(set), QList<int>({1, 2, 3}));
    row.SetFieldIndex(2);
    ASSERT_EQ(row.FieldList()->currentText(), QStringLiteral("规格"));
    // Switching to 规格 applies the box text to 规格 and keeps the 品名 condition, so only Ids 2 and 3,
    // which match both, remain.
    EXPECT_EQ(Shown(set), QList<int>({2, 3})) << "the 品名 condition stays beside the 规格 one";
    row.SetFieldIndex(1);
    row.ValueBox()->clear();
    // Clearing the box while 品名 is picked drops only that condition, leaving the 规格 match 2, 3 and
    // 4.
    EXPECT_EQ(Shown(set), QList<int>({2, 3, 4})) << "only the 规格 condition is left";
}

TEST_P(TGoodsWindowsTest, AChangeThatLeavesTheConditionAsItWasDoesNotFilterAgain)
{
    TMaterialsInfoFrm form;
    TGoodsSearchRow &row = *form.Pane()->SearchRow();
    TGoodsSet &set = *form.Pane()->Grid()->GoodsSet();
    QTest::keyClicks(row.LookIdBox(), "gb");
    // RowsReset is counted only after the look id filter is in place.
    const QSignalSpy refilters(&set, &TDataSet::RowsReset);
    row.ValueBox()->insert(QStringLiteral("钢"));
    // With no field picked, the value is ignored and no reset happens; picking 品名 gives a single
    // reset and Ids 1 and 2, which match both gb and 钢.
    row.SetFieldIndex(-1);
    EXPECT_EQ(refilters.count(), 0) << "no field picked: the value is no condition";
    row.SetFieldIndex(1);
    EXPECT_EQ(refilters.count(), 1);
    EXPECT_EQ(Shown(set), QList<int>({1, 2}));
}

TEST_P(TGoodsWindowsTest, LineModeAddsALinePerChoiceWhileItsTargetLives)
{
    auto target = std::make_unique<QObject>();
    QList<int> lines;
    const auto addLine = [&lines](const RMaterial &material) { lines << material.Id; };
    TMaterialsPickFrm::ShowForLines(target.get(), addLine);
    QPointer<TMaterialsPickFrm> picker = TMaterialsPickFrm::LinePicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("原料搜索"));
    EXPECT_TRUE(picker->isVisible());
    TMaterialSet &set = *picker->Grid()->MaterialSet();

    // Locate sets the current row that the choice hands to the line callback.
    set.Locate("Id", 3);
    Choose(*picker);
    EXPECT_FALSE(picker->isVisible()) << "a choice hides the picker";
    TMaterialsPickFrm::ShowForLines(target.get(), addLine);
    // Showing for lines again reuses the same picker rather than making a new one.
    EXPECT_EQ(TMaterialsPickFrm::LinePicker(), picker.data()) << "one shared picker";
    set.Locate("Id", 3);
    emit picker->Grid()->DblClick();
    EXPECT_EQ(lines, QList<int>({3, 3})) << "the same material twice is two lines";

    TMaterialsPickFrm::ShowForLines(target.get(), addLine);
    // Class 09 empties the grid; neither the button nor a double click adds a line then, and the
    // picker stays visible.
    picker->Grid()->SetClassId("09");
    ASSERT_TRUE(set.IsEmpty());
    Choose(*picker);
    emit picker->Grid()->DblClick();
    EXPECT_EQ(lines.size(), 2) << "an empty grid adds nothing";
    EXPECT_TRUE(picker->isVisible());

    picker->Grid()->SetClassId("");
    // Destroying the target hides the picker, and later choices add nothing.
    target.reset();
    EXPECT_FALSE(picker->isVisible()) << "the target went: the picker hides";
    Choose(*picker);
    EXPECT_EQ(lines.size(), 2) << "nor does a choice after the target went";

    auto next = std::make_unique<QObject>();
    TMaterialsPickFrm::ShowForLines(next.get(), addLine);
    // Close schedules deletion; sending the posted DeferredDelete events runs it, so the QPointer
    // becomes null.
    QTest::mouseClick(picker->CloseButton(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(picker) << "关闭 frees the picker";
    TMaterialsPickFrm::ShowForLines(next.get(), addLine);
    ASSERT_TRUE(TMaterialsPickFrm::LinePicker());
    TMaterialsPickFrm::LinePicker()->Grid()->MaterialSet()->Locate("Id", 4);
    Choose(*TMaterialsPickFrm::LinePicker());
    EXPECT_EQ(lines, QList<int>({3, 3, 4})) << "a fresh picker serves the next use";
}

TEST_P(TGoodsWindowsTest, CallbackModeEndsOnlyWhenTheMaterialIsTaken)
{
    QList<QString> offered;
    bool take = false;
    TMaterialsPickFrm picker;
    picker.show();
    Choose(picker);
    EXPECT_TRUE(picker.isVisible()) << "no callback: nothing happens";
    // The callback sees the current material and returns whether it is taken. A refusal keeps the
    // picker open, while taking it closes the dialog as accepted, so the same material is offered
    // twice here.
    picker.SetAccept([&](const RMaterial &material) {
        offered << material.Name;
        return take;
    });
    picker.Grid()->MaterialSet()->Locate("Id", 2);
    Choose(picker);
    EXPECT_TRUE(picker.isVisible()) << "refused: the picker stays";
    take = true;
    Choose(picker);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(offered, QList<QString>({QStringLiteral("镀锌钢板"), QStringLiteral("镀锌钢板")}));

    // Pick shows the picker modally; the step chooses Id 4, and the callback receives the code and
    // class that Insert gave it.
    TModalSteps<TMaterialsPickFrm> steps({[](TMaterialsPickFrm &shown) {
        shown.Grid()->MaterialSet()->Locate("Id", 4);
        Choose(shown);
    }});
    RMaterial taken;
    EXPECT_TRUE(TMaterialsPickFrm::Pick([&taken](const RMaterial &material) {
        taken = material;
        return true;
    }));
    EXPECT_EQ(taken.Code, "M4");
    EXPECT_EQ(taken.ClassId, "02");
}

TEST_P(TGoodsWindowsTest, TheProductsPickerPlacesAnOrderPerChoiceOnceAPlacerIsRegistered)
{
    for (int id = 1; id <= 2; ++id)
        Db().Execute("insert into Products (Id, ClassId, Code, Name) values (:Id, '01', :Code, '机柜')",
                     {{"Id", id}, {"Code", QStringLiteral("P00%1").arg(id)}});
    {
        // With no placer registered the choose button is disabled; the unique_ptr frees this
        // picker at the end of the block.
        const std::unique_ptr<TProductsPickFrm> picker(TProductsPickFrm::Open());
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("产品搜索"));
        EXPECT_FALSE(picker->ChooseButton()->isEnabled()) << "no production orders to place yet";
    }
    QList<int> placed;
    // SetPlaceOrder returns the placer it replaces, which is put back at the end.
    const TProductsPickFrm::TPlaceOrder previous =
        TProductsPickFrm::SetPlaceOrder([&placed](int productId) { placed << productId; });
    QPointer<TProductsPickFrm> picker = TProductsPickFrm::Open();
    picker->Grid()->ProductSet()->Locate("Id", 2);
    Choose(*picker);
    picker->Grid()->ProductSet()->Locate("Id", 1);
    emit picker->Grid()->DblClick();
    // Each choice places an order for the current product, in the order chosen, and the picker
    // stays open.
    EXPECT_EQ(placed, QList<int>({2, 1}));
    EXPECT_TRUE(picker->isVisible()) << "it stays open for the next choice";
    QTest::mouseClick(picker->CloseButton(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(picker);
    TProductsPickFrm::SetPlaceOrder(previous);
}

TEST_P(TGoodsWindowsTest, TheBomFrameFollowsTheProductTheSelectionSettlesOn)
{
    for (int id = 1; id <= 3; ++id)
        Db().Execute("insert into Products (Id, ClassId, Code, Name) values (:Id, '01', :Code, '机柜')",
                     {{"Id", id}, {"Code", QStringLiteral("P00%1").arg(id)}});
    // Product 1 has two BOM lines, product 2 has one, and product 3 has three.
    for (const auto &[id, product, material] : {std::tuple{1, 1, 1}, {2, 1, 3}, {3, 2, 4}, {4, 3, 1}, {5, 3, 2}, {6, 3, 4}})
        Db().Execute("insert into productbom (Id, ProductId, MaterialId, Qty) values (:Id, :ProductId, :MaterialId, 1)",
                     {{"Id", id}, {"ProductId", product}, {"MaterialId", material}});
    // Field 6 is remembered, so the window opens with 单位 picked.
    ProductSearchField = 6;
    auto form = std::make_unique<TProductsInfoFrm>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("产品资料"));
    EXPECT_EQ(form->Pane()->SearchRow()->FieldList()->currentText(), QStringLiteral("单位"));
    QLabel &title = *form->Detail()->TitleLabel();
    TDataSet &lines = *form->Detail()->Grid()->BomSet();
    EXPECT_EQ(title.text(), QStringLiteral(" P001 产品 BOM 表    ")) << "the window opens on the first product";
    EXPECT_EQ(lines.RecordCount(), 2);

    // What showing one product costs, against a burst of moves through the grid.
    const QSignalSpy loads(&lines, &TDataSet::RowsReset);
    form->Detail()->ShowProduct(1, "P001");
    const int perProduct = loads.count();
    ASSERT_GE(perProduct, 1);
    TProductGrid &grid = *form->Grid();
    grid.setFocus();
    // From row 0 the moves go to 1, 2, 1 and 2, and the last Down stays on row 2, the last product
    // P003.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down})
        QTest::keyClick(&grid, key);
    // No BOM is read while the key events arrive; processing events afterwards reads it once, for
    // P003, with its three lines.
    EXPECT_EQ(loads.count(), perProduct) << "nothing read while the moves come in";
    QApplication::processEvents();
    EXPECT_EQ(title.text(), QStringLiteral(" P003 产品 BOM 表    "));
    EXPECT_EQ(lines.RecordCount(), 3);
    EXPECT_EQ(loads.count(), 2 * perProduct) << "one BOM read for the product the moves settled on";

    // Class 09 leaves the grid empty, and the frame keeps showing P003's lines.
    grid.SetClassId("09");
    QApplication::processEvents();
    EXPECT_EQ(title.text(), QStringLiteral(" P003 产品 BOM 表    ")) << "no products: the frame keeps its BOM";
    EXPECT_EQ(lines.RecordCount(), 3);

    // Destroying the window writes its picked field 2 back to ProductSearchField.
    form->Pane()->SearchRow()->SetFieldIndex(2);
    form.reset();
    EXPECT_EQ(ProductSearchField, 2);
}

LANHE_DB_TEST_SUITE(TGoodsWindowsTest);

} // namespace
