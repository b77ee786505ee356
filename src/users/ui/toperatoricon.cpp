/*
 * Paints the operator picture on demand. Each call creates a new transparent 32 x 32 pixmap and
 * draws shoulders filled with a vertical blue gradient, then a head filled with a radial skin-tone
 * gradient on top.
 */
#include "users/ui/toperatoricon.h"

#include <QPainter>
#include <QPainterPath>

QPixmap TOperatorIcon::Pixmap()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1f, 0x3f, 0x7a), 1.2));

    QPainterPath shoulders;
    shoulders.moveTo(4, 31);
    shoulders.cubicTo(4, 21, 10, 18, 16, 18);
    shoulders.cubicTo(22, 18, 28, 21, 28, 31);
    // Closes the outline with a straight bottom edge from (28, 31) back to (4, 31).
    shoulders.closeSubpath();
    QLinearGradient coat(0, 18, 0, 31);
    coat.setColorAt(0, QColor(0x5b, 0x8d, 0xd9));
    coat.setColorAt(1, QColor(0x2a, 0x55, 0xa0));
    painter.setBrush(coat);
    painter.drawPath(shoulders);

    // The gradient centre (14, 8) lies above and to the left of the head centre (16, 10), so the
    // light part sits at the upper left.
    QRadialGradient face(14, 8, 9);
    face.setColorAt(0, QColor(0xff, 0xe8, 0xcc));
    face.setColorAt(1, QColor(0xe8, 0xb0, 0x80));
    painter.setBrush(face);
    painter.drawEllipse(QPointF(16, 10), 7, 7.5);
    return pixmap;
}
