// One picture of the model (an SVG document) shown at its own size, with an
// optional text for the point under the mouse, shown as a tooltip.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QSvgRenderer;

namespace kanaforge {

class SvgPictureView final : public QWidget {
    Q_OBJECT
public:
    explicit SvgPictureView(QWidget* parent = nullptr);

    void SetPicture(const std::string& svg);
    const std::string& Picture() const { return svg_; }

    // Gives the text for a point of the picture, in picture units; an empty
    // text shows no tooltip.
    void SetHoverText(std::function<QString(QPointF)> hoverText);

    QSize sizeHint() const override;

    // The picture drawn at `scale` times its size on white, as PNG bytes.
    QByteArray PngBytes(qreal scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::string svg_;
    QSvgRenderer* renderer_;  // owned as a child
    std::function<QString(QPointF)> hoverText_;
};

}  // namespace kanaforge
