/*
 * Drives the designer canvas widget with simulated mouse, keyboard and drag-and-drop events, and
 * checks how the TReportDesign it edits changes. The fixture builds its page through the design,
 * and At turns millimetres within a band into widget pixels through BandRect and the zoomed
 * pixels-per-millimetre scale, so test points are written in report units. Every gesture goes
 * through the canvas into the shared design, so results and undo counts are read from Design. The
 * last test renders the canvas to an image and compares columns of dark pixels to check where
 * overflowing text starts.
 */
#include "reports/ui/treportdesign.h"
#include "reports/ui/treportdesigncanvas.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

// A page with a page header and a data band of 10 mm, and a text on the data band.
class TReportDesignCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Design.SetDataSets({"d0"});
        Design.Reset(TReportTemplate::Empty());
        Design.AddBand(TReportBand::bkPageHeader);
        Design.AddBand(TReportBand::bkData);
        // mgNone sets the data band's height to 10 mm.
        Design.ChangeBand(1, "height", TReportDesign::mgNone, [](TReportBand &band) { band.Height = 10; });
        TReportObject text;
        text.Left = 10;
        text.Top = 2;
        text.Width = 30;
        text.Height = 6;
        text.Text = "[d0.Code]";
        Design.AddObject(1, text);
        // Twice the real size keeps the pointer's whole pixels well inside the grid's steps.
        Canvas.SetZoom(2);
        // Setup steps are cleared, so each test counts only its own undo steps.
        Design.UndoStack()->clear();
    }

    // A point `mm` millimetres from the top left corner of band `band`.
    QPoint At(int band, QPointF mm) const
    {
        // The band's pixel corner plus the millimetres scaled to pixels, rounded to a whole pixel.
        return (Canvas.BandRect(band).topLeft() + mm * Scale()).toPoint();
    }
    // Logical dots per inch over 25.4 mm per inch, times the zoom: at 96 dpi and zoom 2 about 7.56
    // pixels per millimetre.
    double Scale() const { return Canvas.logicalDpiX() / 25.4 * Canvas.Zoom(); }
    const TReportObject &Object(int band, int index) const { return Design.CurrentPage().Bands.at(band).Objects.at(index); }

    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(&Canvas, Qt::LeftButton, modifiers, from);
        // The drag passes through the midpoint, so the canvas sees movement with the button held
        // before the release.
        QTest::mouseMove(&Canvas, (from + to) / 2);
        QTest::mouseMove(&Canvas, to);
        QTest::mouseRelease(&Canvas, Qt::LeftButton, modifiers, to);
    }

    TReportDesign Design;
    TReportDesignCanvas Canvas{&Design};
};

TEST_F(TReportDesignCanvasTest, BandsLieOneUnderTheOtherInPrintOrder)
{
    // The bands do not touch: band 0 ends above where band 1 starts.
    EXPECT_LT(Canvas.BandRect(0).bottom(), Canvas.BandRect(1).top());
    EXPECT_NEAR(Canvas.BandRect(1).height(), 10 * Scale(), 0.01);
    EXPECT_EQ(Canvas.BandAt(At(1, {50, 5})), 1);
    // A point in a band's caption counts as part of that band.
    EXPECT_EQ(Canvas.BandAt(Canvas.CaptionRect(1).center()), 1);
    // A point 2 pixels from the widget's corner lies in no band.
    EXPECT_EQ(Canvas.BandAt(QPointF(2, 2)), -1);
}

TEST_F(TReportDesignCanvasTest, MouseDragMovesOnTheHalfMillimetreGrid)
{
    // The pointer moves 10.2 and 1.1 mm, which snap to 10 and 1, so the text goes from 10, 2 to
    // 20, 3.
    Drag(At(1, {20, 5}), At(1, {30.2, 6.1}));
    EXPECT_DOUBLE_EQ(Object(1, 0).Left, 20);
    EXPECT_DOUBLE_EQ(Object(1, 0).Top, 3);
    // The whole drag is a single undo step.
    EXPECT_EQ(Design.UndoStack()->count(), 1);
    Design.UndoStack()->undo();
    EXPECT_DOUBLE_EQ(Object(1, 0).Left, 10);
}

TEST_F(TReportDesignCanvasTest, HandleDragResizes)
{
    // A click inside the text selects it along with its band.
    QTest::mouseClick(&Canvas, Qt::LeftButton, Qt::NoModifier, At(1, {20, 5}));
    ASSERT_EQ(Design.Selection(), (TDesignSelection{0, 1, {0}}));
    // The bottom right handle sits on the corner at 40 mm, 8 mm.
    Drag(At(1, {40, 8}), At(1, {60, 9}));
    EXPECT_DOUBLE_EQ(Object(1, 0).Width, 50);
    EXPECT_DOUBLE_EQ(Object(1, 0).Height, 7);
    EXPECT_DOUBLE_EQ(Object(1, 0).Left, 10);
    // The left handle moves the left edge only.
    Drag(At(1, {10, 5}), At(1, {4, 5}));
    EXPECT_DOUBLE_EQ(Object(1, 0).Left, 4);
    EXPECT_DOUBLE_EQ(Object(1, 0).Width, 56);
}

TEST_F(TReportDesignCanvasTest, ArrowKeysMoveAndResizeTheSelection)
{
    Design.SelectObjects(1, {0});
    QTest::keyClick(&Canvas, Qt::Key_Right);
    QTest::keyClick(&Canvas, Qt::Key_Right);
    QTest::keyClick(&Canvas, Qt::Key_Up);
    // A plain arrow moves 1 mm and Ctrl with an arrow moves 0.1 mm, so Left ends at 10 + 1 + 1 -
    // 0.1 = 11.9 and Top at 2 - 1 = 1. Shift with an arrow resizes by 1 mm: height 7, width 29.
    QTest::keyClick(&Canvas, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(&Canvas, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&Canvas, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(Object(1, 0).Left, 11.9);
    EXPECT_DOUBLE_EQ(Object(1, 0).Top, 1);
    EXPECT_DOUBLE_EQ(Object(1, 0).Width, 29);
    EXPECT_DOUBLE_EQ(Object(1, 0).Height, 7);
    // Moves and resizes each made one step.
    EXPECT_EQ(Design.UndoStack()->count(), 2);
}

TEST_F(TReportDesignCanvasTest, InsertToolDrawsTheNewObjectThenReturnsToSelecting)
{
    Canvas.SetTool(TReportDesignCanvas::tlRectangle);
    // The drawn rectangle spans 30.3 by 7.8 mm, which snap to 30.5 and 8.
    Drag(At(0, {50, 1}), At(0, {80.3, 8.8}));
    ASSERT_EQ(Design.CurrentPage().Bands.at(0).Objects.size(), 1);
    const TReportObject &box = Object(0, 0);
    EXPECT_EQ(box.Kind, TReportObject::okRectangle);
    EXPECT_EQ(QRectF(box.Left, box.Top, box.Width, box.Height), QRectF(50, 1, 30.5, 8));
    EXPECT_EQ(Canvas.Tool(), TReportDesignCanvas::tlSelect);

    // A click gives a text its usual size; a line drawn is straight.
    Canvas.SetTool(TReportDesignCanvas::tlText);
    // A click without dragging gives the new text 30 by 6 mm.
    QTest::mouseClick(&Canvas, Qt::LeftButton, Qt::NoModifier, At(1, {100, 2}));
    EXPECT_EQ(Object(1, 1).Width, 30);
    EXPECT_EQ(Object(1, 1).Height, 6);
    Canvas.SetTool(TReportDesignCanvas::tlLine);
    // The pointer ends 0.6 mm lower, but the line stays level: its height is 0.
    Drag(At(1, {0, 9}), At(1, {190, 9.6}));
    EXPECT_EQ(QRectF(Object(1, 2).Left, Object(1, 2).Top, Object(1, 2).Width, Object(1, 2).Height), QRectF(0, 9, 190, 0));
}

TEST_F(TReportDesignCanvasTest, LowerEdgeOfABandSetsItsHeight)
{
    // The band's bottom edge is at 10 mm; dragging it to 15.2 snaps to 15.
    Drag(At(1, {100, 10}), At(1, {100, 15.2}));
    EXPECT_DOUBLE_EQ(Design.CurrentPage().Bands.at(1).Height, 15);
}

TEST_F(TReportDesignCanvasTest, CtrlClickAddsToTheSelectionAndEscapeClearsIt)
{
    TReportObject other = TReportDesignCanvas::NewObject(TReportDesignCanvas::tlText);
    other.Left = 50;
    Design.AddObject(1, other);
    QTest::mouseClick(&Canvas, Qt::LeftButton, Qt::NoModifier, At(1, {20, 5}));
    QTest::mouseClick(&Canvas, Qt::LeftButton, Qt::ControlModifier, At(1, {55, 3}));
    // Ctrl keeps object 0 selected and adds object 1.
    EXPECT_EQ(Design.Selection().Objects, QList<int>({0, 1}));
    QTest::keyClick(&Canvas, Qt::Key_Escape);
    // Escape clears the band as well, leaving the default selection.
    EXPECT_EQ(Design.Selection(), TDesignSelection());
}

TEST_F(TReportDesignCanvasTest, DroppedFieldBecomesATextWhereItFalls)
{
    QMimeData data;
    data.setText("[d0.Name]");
    const QPoint at = At(1, {60.2, 3});
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Canvas, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Canvas, &move);
    // Accepting the drag move shows that the canvas takes this text as a drop.
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Canvas, &drop);
    ASSERT_EQ(Design.CurrentPage().Bands.at(1).Objects.size(), 2);
    const TReportObject &text = Object(1, 1);
    EXPECT_EQ(text.Text, "[d0.Name]");
    // The drop point 60.2 snaps to 60.
    EXPECT_DOUBLE_EQ(text.Left, 60);
    EXPECT_DOUBLE_EQ(text.Top, 3);
    // It fits into what is left of the band.
    EXPECT_DOUBLE_EQ(text.Height, 6);
}

TEST_F(TReportDesignCanvasTest, TextWiderThanItsBoxShowsItsStartWhateverItsAlignment)
{
    // A summary that prints a short figure but shows its long expression here, once per
    // alignment side by side.
    const TReportObject::THAlign aligns[] = {TReportObject::haLeft, TReportObject::haCenter, TReportObject::haRight};
    for (const auto align : aligns) {
        TReportObject total;
        // Boxes are set 35 mm apart in order of alignment. The profile indices below, 1 +
        // int(align), assume the same order after the fixture's text at index 0.
        total.Left = 45 + 35 * int(align);
        total.Top = 2;
        total.Width = 30;
        total.Height = 6;
        total.Bold = true;
        total.HAlign = align;
        total.Text = "[SUM(d1.Fund):#,##0.00]";
        Design.AddObject(1, total);
    }
    // The selection's handles would draw over the boxes.
    Design.Select(TDesignSelection());
    // Zoom 4 gives the glyphs more pixels to compare.
    Canvas.SetZoom(4);
    const QImage image = Canvas.grab().toImage();

    // The ink of each column of a box, inside its outline.
    const auto profile = [&](int object) {
        // Shrinking the box by 2 pixels on each side leaves out its outline.
        const QRect box = Canvas.ObjectRect(1, object).toAlignedRect().adjusted(2, 2, -2, -2);
        std::vector<int> ink(size_t(box.width()), 0);
        for (int x = box.left(); x <= box.right(); ++x) {
            for (int y = box.top(); y <= box.bottom(); ++y)
                ink[size_t(x - box.left())] += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return ink;
    };
    const std::vector<int> left = profile(1);
    const int total = std::accumulate(left.begin(), left.end(), 0);
    // The left-aligned box must show some ink, or the comparison would be meaningless.
    ASSERT_GT(total, 0);
    // The same start of the text in every box, give or take a pixel of where the box falls.
    for (const auto align : {TReportObject::haCenter, TReportObject::haRight}) {
        const std::vector<int> other = profile(1 + int(align));
        int best = total * 2;
        // Shifts of up to 2 pixels either way allow for rounding of the box positions. The
        // smallest summed difference must stay under a tenth of the left box's ink.
        for (int shift = -2; shift <= 2; ++shift) {
            int difference = 0;
            for (size_t x = 0; x < left.size(); ++x) {
                // Indices shifted past either edge are held at the edge column.
                const size_t at = size_t(std::clamp<int>(int(x) + shift, 0, int(other.size()) - 1));
                difference += std::abs(left[x] - other[at]);
            }
            best = std::min(best, difference);
        }
        EXPECT_LT(best, total / 10) << int(align);
    }
}

} // namespace
