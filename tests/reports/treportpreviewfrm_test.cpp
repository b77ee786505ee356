#include "tdeliverynote.h"
#include "tpdfcheck.h"

#include "reports/treportengine.h"
#include "reports/ui/treportpreviewfrm.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TReportPreviewFrmTest : public ::testing::Test
{
protected:
    TDeliveryNote Note{80};
    TPreparedReport Report = TReportEngine::Prepare(TDeliveryNote::Template(), Note.Sources, QDateTime(QDate(2009, 12, 5), QTime(9, 30)));
    TReportPreviewFrm Preview{Report, "送货单"};
};

TEST_F(TReportPreviewFrmTest, PagesThroughTheReportAtAnyZoom)
{
    Preview.resize(900, 700);
    Preview.show();
    ASSERT_EQ(Preview.PageCount(), 3);
    EXPECT_EQ(Preview.windowTitle(), "打印预览 - 送货单");
    EXPECT_EQ(Preview.CurrentPage(), 0);
    auto *page = Preview.findChild<QSpinBox *>("sePage");
    for (const int zoom : {1, 2}) {
        Preview.SetZoom(zoom);
        EXPECT_DOUBLE_EQ(Preview.Zoom(), zoom);
        Preview.findChild<QAction *>("actNext")->trigger();
        EXPECT_EQ(Preview.CurrentPage(), 1);
        EXPECT_EQ(page->value(), 2);
        Preview.findChild<QAction *>("actLast")->trigger();
        EXPECT_EQ(Preview.CurrentPage(), 2);
        page->setValue(2);
        EXPECT_EQ(Preview.CurrentPage(), 1);
        // Zooming keeps the page in sight.
        Preview.SetZoom(zoom * 1.5);
        EXPECT_EQ(Preview.CurrentPage(), 1);
        Preview.findChild<QAction *>("actFirst")->trigger();
        EXPECT_EQ(Preview.CurrentPage(), 0);
    }
}

TEST_F(TReportPreviewFrmTest, ExportsAPdfAndAPicturePerPage)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("送货单.pdf");
    Preview.ExportPdf(pdf);
    const QStringList texts = TPdfCheck::PageTexts(pdf);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts.first().contains("岚禾机械 送货单"));
    EXPECT_TRUE(texts.last().contains("第 3 页 共 3 页"));

    const QStringList pictures = Preview.ExportJpeg(folder.filePath("送货单.jpg"));
    EXPECT_EQ(pictures, TReportPreviewFrm::JpegFileNames(folder.filePath("送货单.jpg"), 3));
    for (const QString &file : pictures) {
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        // A4 at 150 dots per inch.
        EXPECT_EQ(image.size(), QSize(1240, 1754));
    }
}

TEST(TReportPreviewFrm, JpegFilesAreNumberedWhenThereAreSeveral)
{
    EXPECT_EQ(TReportPreviewFrm::JpegFileNames("/tmp/单.jpg", 1), QStringList({"/tmp/单.jpg"}));
    EXPECT_EQ(TReportPreviewFrm::JpegFileNames("/tmp/单.jpg", 2), QStringList({"/tmp/单_1.jpg", "/tmp/单_2.jpg"}));
    EXPECT_EQ(TReportPreviewFrm::JpegFileNames("/tmp/a.b/单", 2), QStringList({"/tmp/a.b/单_1.jpg", "/tmp/a.b/单_2.jpg"}));
}

} // namespace
