/*
 * Tests TQtReportViewer's preview and design windows. Each window is answered by a TModalSteps
 * callback that reads it and then rejects it. The preview test checks that a one-band template
 * prepares one page. The designer test checks that on-top windows drop that flag while the
 * designer is open and get it back afterwards. It also checks that the designer receives the
 * report's template unchanged.
 */
#include "tdeliverynote.h"

#include "reports/trep.h"
#include "reports/ui/tqtreportviewer.h"
#include "reports/ui/treportdesign.h"
#include "reports/ui/treportdesignerfrm.h"
#include "reports/ui/treportpreviewfrm.h"
#include "support/tmodalsteps.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(TQtReportViewer, PreviewShowsThePreparedPages)
{
    TRep report;
    TReportTemplate header = TReportTemplate::Empty();
    TReportObject title;
    title.Width = 50;
    title.Height = 6;
    title.Text = "送货单";
    TReportBand band;
    band.Kind = TReportBand::bkReportTitle;
    band.Objects = {title};
    // The only band is a report title, so the report prepares one page.
    header.Pages.first().Bands = {band};
    report.SetTemplate(header);
    int pages = 0;
    QString shown;
    TModalSteps<TReportPreviewFrm> preview({[&](TReportPreviewFrm &form) {
        pages = form.PageCount();
        shown = form.windowTitle();
        form.reject();
    }});
    TQtReportViewer().Preview(report);
    EXPECT_EQ(preview.Shown(), 1);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(shown, "打印预览");
}

TEST(TQtReportViewer, WindowsOnTopStepBackWhileTheDesignerIsOpen)
{
    // The window is shown before the designer opens, so a visible on-top window exists for the
    // viewer to step back.
    QWidget onTop(nullptr, Qt::WindowStaysOnTopHint);
    onTop.show();
    TRep report;
    report.SetTemplate(TDeliveryNote::Template());
    bool topWhileDesigning = true;
    TReportTemplate designed;
    TModalSteps<TReportDesignerFrm> designer({[&](TReportDesignerFrm &form) {
        topWhileDesigning = onTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        designed = form.Design()->Template();
        form.reject();
    }});
    TQtReportViewer().Design(report);
    EXPECT_EQ(designer.Shown(), 1);
    EXPECT_FALSE(topWhileDesigning);
    // After the designer is rejected, the flag and the visibility are both back.
    EXPECT_TRUE(onTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(onTop.isVisible());
    EXPECT_EQ(designed, TDeliveryNote::Template());
}

} // namespace
