/*
 * Tests TSplashFrm inside a TTestHome folder. ShowHint replaces the status label's text, or
 * extends it when no text is given, and the label is painted during the call. The splash image
 * label is created only when splash.jpg is present in that folder.
 */
#include "core/ui/tsplashfrm.h"
#include "support/ttesthome.h"

#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget receives.
class TPaintCounter : public QObject
{
public:
    int Count = 0;

protected:
    // Returning false lets the paint go on to the label; the filter only counts it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

TEST(TSplashFrm, ShowHintReplacesOrExtendsTheStatusAndPaintsAtOnce)
{
    TTestHome home;
    TSplashFrm splash;
    splash.show();
    EXPECT_EQ(splash.Hint(), "正在创建数据连接...");
    auto *status = splash.findChild<QLabel *>("lbStatus");
    ASSERT_NE(status, nullptr);
    TPaintCounter painted;
    // Counting starts only now, so paints caused by show() are not counted.
    status->installEventFilter(&painted);

    splash.ShowHint("正在连接数据库,请稍候...");
    EXPECT_EQ(splash.Hint(), "正在连接数据库,请稍候...");
    // No event loop ran in between: the status line was painted by the call itself.
    EXPECT_GE(painted.Count, 1);
    const int before = painted.Count;
    // With no text or empty text, ShowHint adds one dot each time, so two calls turn the hint's
    // three dots into five.
    splash.ShowHint();
    splash.ShowHint(QString());
    EXPECT_EQ(splash.Hint(), "正在连接数据库,请稍候.....");
    EXPECT_GT(painted.Count, before);
}

TEST(TSplashFrm, ShowsSplashJpgFromTheProgramFolderWhenPresent)
{
    TTestHome home;
    {
        TSplashFrm splash;
        // Without splash.jpg, no imgSplash label is created.
        EXPECT_EQ(splash.findChild<QLabel *>("imgSplash"), nullptr);
    }
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The picture is saved where the next TSplashFrm looks for it when constructed.
    ASSERT_TRUE(picture.save(home.FilePath("splash.jpg"), "JPG"));
    TSplashFrm splash;
    auto *image = splash.findChild<QLabel *>("imgSplash");
    ASSERT_NE(image, nullptr);
    // The label's pixmap keeps the saved picture's size of 64 by 48.
    EXPECT_EQ(image->pixmap().size(), QSize(64, 48));
}

} // namespace
