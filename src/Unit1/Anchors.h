// TAnchors: keeps child widgets at fixed distances from the edges of their container that
// they are anchored to, as the container is resized. Tested by tests/Unit1/tst_form1_window.cpp.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

class TAnchors : public QObject {
public:
    /// Watches `container`, whose size in the start layout is `designSize`.
    TAnchors(QWidget *container, QSize designSize);
    /// Places `child` at `designRect` and keeps the distances named by `anchors` (TAnchor bits).
    void Place(QWidget *child, QRect designRect, unsigned anchors);
    /// The rectangle of a child with `designRect` and `anchors` when the container has `size`.
    QRect Apply(QRect designRect, unsigned anchors, QSize size) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TChild {
        QWidget *Widget;
        QRect DesignRect;
        unsigned Anchors;
    };
    void ApplyAll();

    QWidget *FContainer;
    QSize FDesignSize;
    std::vector<TChild> FChildren;
};
