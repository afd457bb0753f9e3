// Small controls of the capture program's forms: a picture, a panel and a
// label that report clicks (a press and a release on them).
#pragma once

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QWidget>

// A picture: shown at 1 : 1 from the top-left corner, or stretched over the
// control; with AutoSize the control takes its picture's size.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    const QImage& Picture() const { return fPicture; }
    void SetPicture(const QImage& picture);
    // Changes the picture in place and repaints.
    QImage& Bitmap() { return fPicture; }
    void PictureChanged() { update(); }
    void SetStretch(bool stretch) { fStretch = stretch; }
    void SetAutoSize(bool autoSize) { fAutoSize = autoSize; }

signals:
    void clic();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage fPicture;
    bool fStretch = false;
    bool fAutoSize = false;
};

// A panel: a raised frame filled with its colour, with an optional centred
// caption.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    void SetColor(const QColor& couleur);
    void SetCaption(const QString& texte) {
        fCaption = texte;
        update();
    }
    const QString& Caption() const { return fCaption; }
    // A panel that shows a caption and reports clicks acts as a button.
    bool Bouton() const;
    // A click on the panel, from elsewhere than the mouse (a screen reader).
    void Presser() { emit clic(); }

signals:
    void clic();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString fCaption;
};

// A label that sizes itself to its text and reports clicks.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);
    void SetCaption(const QString& texte);
    void SetTextColor(const QColor& couleur);
    // A click on the label, from elsewhere than the mouse (a screen reader).
    void Presser() { emit clic(); }

signals:
    void clic();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Whether a release ends a click on w (it happened inside it).
bool releaseInside(const QWidget* w, const QMouseEvent* event);
