// DrawAppIcon: an open book (two pages over a dark cover) with lines of text, one word on the
// right page highlighted in yellow.
#include "Unit1/AppIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

/// One page of the book in a 48-unit square; `sign` is -1 for the left page, +1 for the right.
QPainterPath PagePath(int sign)
{
    QPainterPath path;
    path.moveTo(24, 12);
    path.cubicTo(24 + sign * 7, 8, 24 + sign * 14, 8, 24 + sign * 21, 10);
    path.lineTo(24 + sign * 21, 38);
    path.cubicTo(24 + sign * 14, 36, 24 + sign * 7, 36, 24, 40);
    path.closeSubpath();
    return path;
}

void DrawTextLines(QPainter &painter, int sign)
{
    painter.setPen(QPen(QColor(110, 110, 130), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int row = 0; row < 5; ++row) {
        const qreal y = 16 + row * 4.5;
        painter.drawLine(QPointF(24 + sign * 4, y), QPointF(24 + sign * 18, y));
    }
}

}  // namespace

QPixmap DrawAppIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 48.0, size / 48.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 70, 150));  // cover
    painter.drawRoundedRect(QRectF(1, 9, 46, 33), 3, 3);
    painter.setPen(QPen(QColor(60, 60, 80), 1));
    painter.setBrush(QColor(252, 250, 240));
    painter.drawPath(PagePath(-1));
    painter.drawPath(PagePath(+1));
    DrawTextLines(painter, -1);
    DrawTextLines(painter, +1);

    painter.setPen(Qt::NoPen);  // the highlighted word
    painter.setBrush(QColor(255, 214, 0));
    painter.drawRoundedRect(QRectF(28, 23.5, 14, 6), 1.5, 1.5);
    painter.setPen(QPen(QColor(200, 30, 30), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(30, 26.5), QPointF(40, 26.5));
    return pixmap;
}

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(DrawAppIcon(size));
    return icon;
}
