#pragma once

#include <QFrame>
#include <QLabel>

namespace tav::widgets {

/// A label or picture (a QLabel holding a pixmap) that reports a left click: press and release
/// inside it. A disabled one ignores clicks.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

/// A frame that reports a left click on its bare area; clicks on the controls it holds, enabled or
/// not, are not its own. A disabled frame ignores clicks.
class ClickableFrame : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace tav::widgets
