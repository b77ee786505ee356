/*
 * Builds the splash window: a boxed frame holding the splash picture, or the title and version
 * without one, above a status label. ShowHint rewrites or extends that label and paints it at
 * once.
 */
#include "core/ui/tsplashfrm.h"

#include "core/tapppaths.h"
#include "core/tglobals.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TSplashFrm::TSplashFrm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *inner = new QVBoxLayout(frame);
    // The pixmap is null when the file is missing or unreadable, which selects the text layout.
    const QPixmap picture(TAppPaths::File(QStringLiteral("splash.jpg")));
    if (!picture.isNull()) {
        auto *image = new QLabel(frame);
        image->setObjectName(QStringLiteral("imgSplash"));
        image->setPixmap(picture);
        inner->addWidget(image);
    } else {
        // Without a picture the product's name fills the window.
        auto *title = new QLabel(AppTitle, frame);
        QFont font = title->font();
        font.setPointSizeF(font.pointSizeF() * 2);
        font.setBold(true);
        title->setFont(font);
        title->setAlignment(Qt::AlignCenter);
        // Without a picture nothing else gives the window its size, so the title sets a minimum.
        title->setMinimumSize(420, 120);
        inner->addWidget(title);
        auto *version = new QLabel(AppVersion, frame);
        version->setAlignment(Qt::AlignCenter);
        inner->addWidget(version);
    }
    m_status = new QLabel(QStringLiteral("正在创建数据连接..."), frame);
    m_status->setObjectName(QStringLiteral("lbStatus"));
    inner->addWidget(m_status);

    // Zero margins put the box frame on the window's edge.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

void TSplashFrm::ShowHint(const QString &text)
{
    // An empty text adds one dot per call, so a status "X" becomes "X." and then "X..". repaint
    // paints immediately rather than waiting for an event loop.
    m_status->setText(text.isEmpty() ? m_status->text() + QLatin1Char('.') : text);
    m_status->repaint();
}

QString TSplashFrm::Hint() const
{
    return m_status->text();
}
