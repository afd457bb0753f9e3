// TBitBtnWithColor: a push button that paints itself with a face colour, a
// raised edge, an optional glyph and a caption, and that can stand for one of
// the standard buttons (OK, Cancel, Help …) with its caption, glyph and result.
//
// Mapping onto Qt:
// - The click event is the OnClick signal. QAbstractButton::clicked fires for
//   every click and runs Click(), which performs the kind's action and emits
//   OnClick only where the button does not handle the click itself (bkClose,
//   bkHelp with a help context).
// - A non-zero ModalResult ends a modal QDialog with QDialog::done(result); a
//   dialog that is not modal only takes it as its result (QDialog::setResult).
// - Default and Cancel are kept by the button, not by QPushButton (whose
//   default and auto-default stay off): TFormButtonLogic gives the form the
//   rules of Enter, Esc and the active look.
// - The 3-D colours come from the palette, and the caption's colour is the
//   palette's ButtonText; see systemcolors.h.
#pragma once

#include "buttonglyph.h"
#include "buttontypes.h"

#include <QColor>
#include <QImage>
#include <QPushButton>

#include <functional>

class TBitBtnWithColor : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtnWithColor(QWidget* owner = nullptr);
    ~TBitBtnWithColor() override;

    bool Cancel() const { return fCancel; }
    void SetCancel(bool value);
    QString Caption() const { return text(); }
    void SetCaption(const QString& value) { setText(value); }
    QColor Color() const { return fColor; }
    void SetColor(const QColor& value);
    bool Default() const { return fDefault; }
    void SetDefault(bool value);
    const QImage& Glyph() const { return fGlyph.Strip(); }
    void SetGlyph(const QImage& value);
    // Changes the glyph bitmap in place; the button then repaints with it.
    void EditGlyph(const std::function<void(QImage&)>& change);
    TBitBtnWithColorKind Kind() const;
    void SetKind(TBitBtnWithColorKind value);
    TButtonLayout Layout() const { return fLayout; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return fMargin; }
    void SetMargin(int value);
    TModalResult ModalResult() const { return fModalResult; }
    void SetModalResult(TModalResult value) { fModalResult = value; }
    int NumGlyphs() const { return fGlyph.GlyphCount(); }
    void SetNumGlyphs(int value);
    int Spacing() const { return fSpacing; }
    void SetSpacing(int value);
    TButtonStyle Style() const { return fStyle; }
    void SetStyle(TButtonStyle value);

    // The active mark: the button looks active (outer frame, focus rectangle).
    bool Active() const { return fActive; }
    // Called by the form's focus logic as the focus moves.
    void SetButtonStyle(bool active);

    // Paints the whole button onto `canvas` in the given state.
    void PaintButton(QPainter& canvas, bool pressed, bool focused);
    const TButtonGlyph& GlyphRenderer() const { return fGlyph; }

    // Standard caption of a kind ("OK", "Annuler", "&Aide" …).
    static QString KindCaption(TBitBtnWithColorKind kind);
    static TModalResult KindModalResult(TBitBtnWithColorKind kind);
    static bool KindDefault(TBitBtnWithColorKind kind);
    static bool KindCancel(TBitBtnWithColorKind kind);

public slots:
    // Runs for every click: mouse, Space, Enter on the active button, Esc on a
    // cancel button, the caption's accelerator.
    virtual void Click();

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TGlyphState CurrentGlyphState(bool pressed) const;
    void PlatformClick();

    TButtonGlyph fGlyph;
    QColor fColor;
    TButtonStyle fStyle = bsAutoDetect;
    mutable TBitBtnWithColorKind fKind = bkCustom;
    TButtonLayout fLayout = blGlyphLeft;
    int fSpacing = 4;
    int fMargin = -1;
    bool fActive = false;
    bool fOwnGlyph = false;
    bool fDefault = false;
    bool fCancel = false;
    TModalResult fModalResult = mrNone;
};

// Help contexts: a widget's context is its "HelpContext" property (0 or unset:
// none). A bkHelp button asks the help handler to show the first context found
// on itself or its parents.
void SetHelpContext(QWidget* widget, int context);
int HelpContextOf(const QWidget* widget);
void SetHelpHandler(std::function<void(int)> handler);
