// The window's special labels: one that reports clicks (the folder label), one that shows a
// path shortened in the middle while keeping the full path (the word-list label), and one
// that draws its text raised (the version labels of the About page).
#pragma once

#include <QLabel>
#include <string>

class TClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    /// A left-button click released over the label.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class TPathLabel : public QLabel {
public:
    using QLabel::QLabel;
    /// Sets the full path (raw bytes) and shows it, shortened in the middle when too long.
    void SetPath(const std::string &path);
    /// The full path as last set.
    const std::string &Path() const { return FPath; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowElided();
    std::string FPath;
};

class TRaisedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
