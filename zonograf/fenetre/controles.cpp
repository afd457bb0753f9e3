/*
 * Implements three click-reporting controls: each emits clic when the left button is released
 * inside it, tested by releaseInside. TImage paints its picture at 1:1 or stretched, TPanel paints
 * a raised frame with a centred caption over its filled colour, and TLabel turns carriage returns
 * into line breaks and resizes to its text.
 */
#include "controles.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

bool releaseInside(const QWidget* w, const QMouseEvent* event) {
    // position() is in the widget's own coordinates, so rect(), with its origin at 0,0, is the
    // area to test; a release dragged outside sends nothing.
    return event->button() == Qt::LeftButton && w->rect().contains(event->position().toPoint());
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // Not opaque: the parent's background shows where the picture does not reach.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImage::SetPicture(const QImage& picture) {
    fPicture = picture;
    if (fAutoSize && !fPicture.isNull())
        resize(fPicture.deviceIndependentSize().toSize());
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (fPicture.isNull())
        return;
    QPainter p(this);
    if (fStretch) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaled to the whole control, smoothly, ignoring the picture's aspect ratio.
        p.drawImage(rect(), fPicture);
    } else {
        p.drawImage(0, 0, fPicture);
    }
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (releaseInside(this, event))
        emit clic();
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void TPanel::SetColor(const QColor& couleur) {
    QPalette p = palette();
    p.setColor(QPalette::Window, couleur);
    setPalette(p);
}

bool TPanel::Bouton() const {
    // isSignalConnected is true once anything is connected to clic.
    return !fCaption.isEmpty() && isSignalConnected(QMetaMethod::fromSignal(&TPanel::clic));
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (fCaption.isEmpty())
        return;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, fCaption);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (releaseInside(this, event))
        emit clic();
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::SetCaption(const QString& texte) {
    // A carriage return starts a new line, as on the original platform.
    setText(QString(texte).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // Resized after the text is set so the label's size follows its new text.
    adjustSize();
}

void TLabel::SetTextColor(const QColor& couleur) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, couleur);
    setPalette(p);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (releaseInside(this, event))
        emit clic();
}
