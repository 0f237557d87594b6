/*
 * Draws one SVG document through a QSvgRenderer, on screen at its default size or into a PNG at a
 * chosen scale. SetPicture loads the document and fixes the widget's size to it, so mouse
 * positions can go to the hover function as picture units.
 */
#include "ui/SvgPictureView.h"

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolTip>

namespace kanaforge {

SvgPictureView::SvgPictureView(QWidget* parent)
    : QWidget(parent), renderer_(new QSvgRenderer(this)) {
    // Qt no longer clears the background before painting, so paintEvent must fill the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SvgPictureView::SetPicture(const std::string& svg) {
    svg_ = svg;
    renderer_->load(QByteArray::fromStdString(svg));
    setFixedSize(renderer_->defaultSize());
    update();
}

void SvgPictureView::SetHoverText(std::function<QString(QPointF)> hoverText) {
    hoverText_ = std::move(hoverText);
    // Without tracking, move events arrive only while a button is held down.
    setMouseTracking(static_cast<bool>(hoverText_));
}

QSize SvgPictureView::sizeHint() const { return renderer_->defaultSize(); }

QByteArray SvgPictureView::PngBytes(qreal scale) {
    QImage image(renderer_->defaultSize() * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved. Rendering without a target
        // rectangle fills the image, so 200 x 100 at scale 2 gives 400 x 200 pixels.
        QPainter painter(&image);
        renderer_->render(&painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void SvgPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    renderer_->render(&painter, QRectF(QPointF(0, 0), renderer_->defaultSize()));
}

void SvgPictureView::mouseMoveEvent(QMouseEvent* event) {
    if (!hoverText_) return;
    const QString text = hoverText_(event->position());
    setToolTip(text);
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
    }
}

void SvgPictureView::leaveEvent(QEvent*) {
    setToolTip(QString());
    QToolTip::hideText();
}

}  // namespace kanaforge
