// TClickLabel, TPathLabel and TRaisedLabel.
#include "Unit1/Labels.h"

#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

// Reports a click only when the left button is released inside the label's own rectangle, so a
// press that is dragged off the label before release emits nothing.
void TClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void TPathLabel::SetPath(const std::string &path)
{
    FPath = path;
    // The decoded text is kept in the "fullText" property so that each later resize can shorten it
    // again from the whole path, while FPath keeps the raw bytes.
    setProperty("fullText", QFile::decodeName(QByteArray::fromStdString(path)));
    ShowElided();
}

void TPathLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    ShowElided();
}

void TPathLabel::ShowElided()
{
    const QString full = property("fullText").toString();
    setText(fontMetrics().elidedText(full, Qt::ElideMiddle, width()));
    setToolTip(full);
}

// The text is drawn three times, offset one pixel up-left in white and one pixel down-right in
// grey, then in place in the window text colour, which gives the raised look.
void TRaisedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect area = contentsRect();
    painter.setPen(QColor(255, 255, 255));  // light from the upper left
    painter.drawText(area.translated(-1, -1), flags, text());
    painter.setPen(QColor(192, 192, 192));  // soft shadow to the lower right
    painter.drawText(area.translated(1, 1), flags, text());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, flags, text());
}
