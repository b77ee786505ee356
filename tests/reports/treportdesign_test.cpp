/*
 * Tests the editing model behind the report designer without a window. Each test starts with data
 * sets d0 and d1 and an empty template, then drives TReportDesign through band, object, selection,
 * clipboard and page operations. After each operation it checks the current page, the selection
 * and the undo stack. Band and Object read through CurrentPage, so they follow the selected page.
 * Bands names each band by its kind name plus its bound data set, so one list shows the page's
 * band order and bindings.
 */
#include "tdeliverynote.h"

#include "reports/treportengine.h"
#include "reports/ui/treportdesign.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Only the kind and the geometry in millimetres are set, so comparing with an object in the design
// checks that an edit changed nothing else.
TReportObject Box(double left, double top, double width, double height, TReportObject::TKind kind = TReportObject::okText)
{
    TReportObject object;
    object.Kind = kind;
    object.Left = left;
    object.Top = top;
    object.Width = width;
    object.Height = height;
    return object;
}

class TReportDesignTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data sets are set before any band is added, because a new data band binds to the
        // next free one: d0, then d1.
        Design.SetDataSets({"d0", "d1"});
        Design.Reset(TReportTemplate::Empty());
    }

    const TReportBand &Band(int index) const { return Design.CurrentPage().Bands.at(index); }
    const TReportObject &Object(int band, int index) const { return Band(band).Objects.at(index); }
    QStringList Bands() const
    {
        QStringList bands;
        for (const TReportBand &band : Design.CurrentPage().Bands)
            bands.append(TReportBand::KindName(band.Kind) + band.DataSet);
        return bands;
    }

    TReportDesign Design;
};

TEST_F(TReportDesignTest, AddMoveResizeAndUndoEachAsOneStep)
{
    Design.AddBand(TReportBand::bkData);
    const TReportTemplate withBand = Design.Template();
    Design.AddObject(0, Box(10, 1, 30, 6));
    // Adding an object selects it: page 0, band 0, object 0.
    EXPECT_EQ(Design.Selection(), (TDesignSelection{0, 0, {0}}));
    Design.MoveSelected(5, 0.5);
    // The move gives Left 10 + 5 = 15 and Top 1 + 0.5 = 1.5; the width 30 - 40 = -10 is held at 1,
    // and the height becomes 6 + 2 = 8.
    Design.ResizeSelected(-40, 2);
    EXPECT_EQ(Object(0, 0), Box(15, 1.5, 1, 8));
    // One undo step each for the band, the object, the move and the resize.
    EXPECT_EQ(Design.UndoStack()->count(), 4);

    Design.UndoStack()->undo();
    EXPECT_EQ(Object(0, 0), Box(15, 1.5, 30, 6));
    Design.UndoStack()->undo();
    EXPECT_EQ(Object(0, 0), Box(10, 1, 30, 6));
    Design.UndoStack()->undo();
    EXPECT_EQ(Design.Template(), withBand);
    // The selection goes back with the step: the object is gone, its band stays chosen.
    EXPECT_EQ(Design.Selection(), (TDesignSelection{0, 0, {}}));
    Design.UndoStack()->redo();
    Design.UndoStack()->redo();
    EXPECT_EQ(Object(0, 0), Box(15, 1.5, 30, 6));
    EXPECT_EQ(Design.Selection(), (TDesignSelection{0, 0, {0}}));
}

TEST_F(TReportDesignTest, ArrowKeyStepsOnOneSelectionMakeOneUndoStep)
{
    Design.AddBand(TReportBand::bkData);
    Design.AddObject(0, Box(0, 0, 20, 5));
    Design.AddObject(0, Box(30, 0, 20, 5));
    const int steps = Design.UndoStack()->count();
    for (int i = 0; i < 3; ++i)
        Design.MoveSelected(1, 0, TReportDesign::mgKeyMove);
    EXPECT_EQ(Design.UndoStack()->count(), steps + 1);
    EXPECT_DOUBLE_EQ(Object(0, 1).Left, 33);

    // Another object chosen: its moves are a step of their own.
    Design.SelectObjects(0, {0});
    // The selection changed, so this move does not merge into the earlier step.
    Design.MoveSelected(0, 1, TReportDesign::mgKeyMove);
    EXPECT_EQ(Design.UndoStack()->count(), steps + 2);
    // The first undo reverts object 0's move, and the second reverts object 1's three merged
    // moves.
    Design.UndoStack()->undo();
    Design.UndoStack()->undo();
    EXPECT_DOUBLE_EQ(Object(0, 1).Left, 30);
    EXPECT_DOUBLE_EQ(Object(0, 0).Top, 0);
}

TEST_F(TReportDesignTest, LinesShrinkToNothingOtherObjectsKeepAMillimetre)
{
    Design.AddBand(TReportBand::bkPageFooter);
    Design.AddObject(0, Box(0, 0, 190, 0, TReportObject::okLine));
    // The line's width 190 - 200 and height 0 - 5 both stop at 0, while the rectangle's 10 - 20
    // stops at 1.
    Design.ResizeSelected(-200, -5);
    EXPECT_EQ(Object(0, 0), Box(0, 0, 0, 0, TReportObject::okLine));
    Design.AddObject(0, Box(0, 0, 10, 10, TReportObject::okRectangle));
    Design.ResizeSelected(-20, -20);
    EXPECT_EQ(Object(0, 1), Box(0, 0, 1, 1, TReportObject::okRectangle));
}

TEST_F(TReportDesignTest, BandsStayInPrintOrderAndEachKindAsOftenAsItPrints)
{
    // Headers and footers attach to a data band, and the page has none yet.
    EXPECT_FALSE(Design.CanAddBand(TReportBand::bkDataHeader));
    EXPECT_FALSE(Design.CanAddBand(TReportBand::bkDataFooter));
    // The kinds are added out of order, but the band list below shows them stored in print order;
    // the two data bands take d0 and d1.
    for (const TReportBand::TKind kind : {TReportBand::bkPageFooter, TReportBand::bkData, TReportBand::bkReportSummary,
             TReportBand::bkData, TReportBand::bkPageHeader, TReportBand::bkReportTitle})
        Design.AddBand(kind);
    // The page header and the report title print once per page or report, so a second of each is
    // refused.
    EXPECT_FALSE(Design.CanAddBand(TReportBand::bkPageHeader));
    EXPECT_FALSE(Design.CanAddBand(TReportBand::bkReportTitle));
    // With d0 and d1 taken, one more data band prints once, without a data set.
    EXPECT_TRUE(Design.CanAddBand(TReportBand::bkData));
    Design.AddBand(TReportBand::bkData);
    // A data band without a data set is only possible once.
    EXPECT_FALSE(Design.CanAddBand(TReportBand::bkData));

    // A header goes with the chosen data band, a footer with the first that lacks one.
    Design.SelectBand(Bands().indexOf("数据区d1"));
    Design.AddBand(TReportBand::bkDataHeader);
    // The new header is selected and placed just before d1's data band.
    EXPECT_EQ(Design.Selection().Band, Bands().indexOf("数据头区d1"));
    // The header of d1 is now selected, but the footer still goes after d0's data band.
    Design.AddBand(TReportBand::bkDataFooter);
    EXPECT_EQ(Bands(), QStringList({"报表标题区", "页眉区", "数据区d0", "数据尾区d0", "数据头区d1", "数据区d1", "数据区",
                           "报表汇总区", "页脚区"}));

    // What the designer builds, the engine prints.
    TDeliveryNote note(3);
    // TDeliveryNote supplies d0 and d1; the engine throws when bands do not fit together.
    EXPECT_NO_THROW(TReportEngine::Prepare(Design.Template(), note.Sources));
}

TEST_F(TReportDesignTest, DataBandTakesItsHeaderAndFooterAlong)
{
    // A third data set leaves a free one for rebinding below.
    Design.SetDataSets({"d0", "d1", "d2"});
    Design.AddBand(TReportBand::bkData);
    Design.AddBand(TReportBand::bkData);
    Design.SelectBand(0);
    Design.AddBand(TReportBand::bkDataHeader);
    Design.SelectBand(1);
    Design.AddBand(TReportBand::bkDataFooter);
    ASSERT_EQ(Bands(), QStringList({"数据头区d0", "数据区d0", "数据尾区d0", "数据区d1"}));

    // A data set another data band prints is refused.
    Design.SetBandDataSet(1, "d1");
    EXPECT_EQ(Bands(), QStringList({"数据头区d0", "数据区d0", "数据尾区d0", "数据区d1"}));
    // Rebinding the data band to the free d2 carries its header and footer along.
    Design.SetBandDataSet(1, "d2");
    EXPECT_EQ(Bands(), QStringList({"数据头区d2", "数据区d2", "数据尾区d2", "数据区d1"}));

    // Deleting the data band removes its header and footer too, and one undo restores all three.
    Design.DeleteBand(1);
    EXPECT_EQ(Bands(), QStringList({"数据区d1"}));
    Design.UndoStack()->undo();
    EXPECT_EQ(Bands(), QStringList({"数据头区d2", "数据区d2", "数据尾区d2", "数据区d1"}));
}

TEST_F(TReportDesignTest, PastedCopiesOverTheirOriginalsAreMovedAside)
{
    Design.AddBand(TReportBand::bkReportTitle);
    Design.AddBand(TReportBand::bkData);
    Design.AddObject(0, Box(10, 2, 30, 6));
    const QList<TReportObject> copied = Design.SelectedObjects();
    // A paste into the band that holds the originals shifts each copy 2 mm both ways: 10 → 12 and
    // 2 → 4. The copy becomes the selection.
    Design.Paste(copied);
    EXPECT_EQ(Object(0, 1), Box(12, 4, 30, 6));
    EXPECT_EQ(Design.Selection(), (TDesignSelection{0, 0, {1}}));
    // Into another band they keep their place.
    Design.SelectBand(1);
    Design.Paste(copied);
    EXPECT_EQ(Object(1, 0), Box(10, 2, 30, 6));
}

TEST_F(TReportDesignTest, DeletingTheSelectionAndPages)
{
    Design.AddBand(TReportBand::bkData);
    Design.AddObject(0, Box(0, 0, 10, 5));
    Design.AddObject(0, Box(20, 0, 10, 5));
    Design.AddObject(0, Box(40, 0, 10, 5));
    // The indices need not be in order; objects 2 and 0 both go, leaving the one at 20.
    Design.SelectObjects(0, {2, 0});
    Design.DeleteSelected();
    ASSERT_EQ(Band(0).Objects.size(), 1);
    EXPECT_DOUBLE_EQ(Object(0, 0).Left, 20);
    // With only the band chosen, the band goes.
    Design.DeleteSelected();
    EXPECT_TRUE(Design.CurrentPage().Bands.isEmpty());

    // The new page is selected and named after its position.
    Design.AddPage();
    EXPECT_EQ(Design.Template().Pages.size(), 2);
    EXPECT_EQ(Design.Selection().Page, 1);
    EXPECT_EQ(Design.CurrentPage().Name, "Page2");
    Design.DeletePage();
    // The second DeletePage leaves the one remaining page in place.
    Design.DeletePage();
    EXPECT_EQ(Design.Template().Pages.size(), 1);
}

} // namespace
