#pragma once

#include <QImage>
#include <QWidget>

// The top-level window that shows a drop shadow: frameless, translucent, never focused and transparent
// for input, so clicks reach whatever lies below. It is a child window of the window it shadows, which
// keeps it in that window's stacking group and deletes it together with that window.
class ShadowWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ShadowWindow(QWidget* owner);

    // Shows `image` (premultiplied alpha) at the window's top-left corner; the window takes its size.
    void SetImage(QImage image);
    const QImage& Image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};
