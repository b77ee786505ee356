/*
 * Builds a fixed-height white title band with a 32-pixel icon on the left and a bold label six
 * points larger than the inherited font. The label takes the remaining width; Title and SetTitle
 * read and replace its text.
 */
#include "core/ui/ttitle1fra.h"

#include "core/ui/ticons.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int BandHeight = 49;

} // namespace

TTitle1Fra::TTitle1Fra(const QString &title, QWidget *parent) : QWidget(parent), m_title(new QLabel(title, this))
{
    setObjectName(QStringLiteral("Title1Fra"));
    setFixedHeight(BandHeight);
    // Without auto-fill, the palette's Window colour would not be painted behind a child widget.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    auto *picture = new QLabel(this);
    // A missing picture gives an empty pixmap; the label stays blank but keeps its place in the
    // layout.
    picture->setPixmap(TIcons::Icon(QStringLiteral("lanhe")).pixmap(32, 32));
    QFont font = m_title->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    m_title->setFont(font);
    m_title->setObjectName(QStringLiteral("lblTitle"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(12);
    layout->addWidget(picture);
    // Stretch 1 gives the title all spare width, keeping the icon at the left.
    layout->addWidget(m_title, 1);
}

QString TTitle1Fra::Title() const
{
    return m_title->text();
}

void TTitle1Fra::SetTitle(const QString &title)
{
    m_title->setText(title);
}
