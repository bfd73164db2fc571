// TAnchors: anchor-style placement of child widgets inside a resizable container.
#include "Unit1/Anchors.h"

#include <QEvent>
#include <QWidget>

namespace {

/// One axis: the start and length of a child whose container grew by `delta`.
std::pair<int, int> Stretch(int start, int length, int delta, bool nearEdge, bool farEdge)
{
    if (nearEdge && farEdge)
        return {start, length + delta};
    if (farEdge)
        return {start + delta, length};
    if (!nearEdge)
        return {start + delta / 2, length};
    return {start, length};
}

}  // namespace

TAnchors::TAnchors(QWidget *container, QSize designSize)
    : QObject(container), FContainer(container), FDesignSize(designSize)
{
    container->installEventFilter(this);
}

void TAnchors::Place(QWidget *child, QRect designRect, unsigned anchors)
{
    FChildren.push_back({child, designRect, anchors});
    child->setGeometry(Apply(designRect, anchors, FContainer->size()));
}

QRect TAnchors::Apply(QRect designRect, unsigned anchors, QSize size) const
{
    const auto [x, width] = Stretch(designRect.x(), designRect.width(), size.width() - FDesignSize.width(),
                                    anchors & akLeft, anchors & akRight);
    const auto [y, height] =
        Stretch(designRect.y(), designRect.height(), size.height() - FDesignSize.height(), anchors & akTop,
                anchors & akBottom);
    return QRect(x, y, width, height);
}

bool TAnchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FContainer && event->type() == QEvent::Resize)
        ApplyAll();
    return QObject::eventFilter(watched, event);
}

void TAnchors::ApplyAll()
{
    for (const TChild &child : FChildren) {
        // A child that is not stretched keeps its own size (labels size themselves to their text).
        QRect rect = child.DesignRect;
        if (!(child.Anchors & akLeft && child.Anchors & akRight))
            rect.setWidth(child.Widget->width());
        if (!(child.Anchors & akTop && child.Anchors & akBottom))
            rect.setHeight(child.Widget->height());
        child.Widget->setGeometry(Apply(rect, child.Anchors, FContainer->size()));
    }
}
