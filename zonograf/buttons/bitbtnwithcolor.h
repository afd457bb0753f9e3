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
// - Default and Cancel are the button's own: QPushButton's setDefault and
//   setAutoDefault are hidden, so that they cannot bypass the form's Enter
//   and Esc rules (auto-default stays off).
// - The 3-D colours come from the palette (see systemcolors.h). The caption's
//   colour is SetCaptionColor's, or the palette's ButtonText when none is set.
#pragma once

#include "buttonglyph.h"
#include "buttontypes.h"

#include <QColor>
#include <QImage>
#include <QPushButton>

#include <functional>

namespace buttons {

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
    // The face colour; ColorFromBgr turns a blue-green-red integer into one.
    void SetColor(const QColor& value);
    // The caption's colour when enabled; an invalid colour: the palette's.
    QColor CaptionColor() const { return fCaptionColor; }
    void SetCaptionColor(const QColor& value);
    bool Default() const { return fDefault; }
    void SetDefault(bool value);
    const QImage& Glyph() const { return fGlyph.Strip(); }
    void SetGlyph(const QImage& value);
    // Changes the glyph bitmap in place; the button then repaints with it.
    void EditGlyph(const std::function<void(QImage&)>& change);
    // The standard button this one still is: bkCustom once its default, cancel,
    // modal result or glyph no longer are the kind's.
    TBitBtnWithColorKind Kind() const { return fKind; }
    // Makes the button the kind's standard button: its caption, glyph, modal
    // result, default and cancel marks all replace the current ones (the
    // caption too: set a caption of your own after the kind). bkCustom keeps
    // everything as it is.
    void SetKind(TBitBtnWithColorKind value);
    TButtonLayout Layout() const { return fLayout; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return fMargin; }
    void SetMargin(int value);
    TModalResult ModalResult() const { return fModalResult; }
    void SetModalResult(TModalResult value);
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
    // Qt's own default marks would let QDialog click the button behind the
    // form's logic: out of reach.
    using QPushButton::setAutoDefault;
    using QPushButton::setDefault;

    TGlyphState CurrentGlyphState(bool pressed) const;
    void PlatformClick();
    // Drops the kind when the button no longer is that standard button.
    void CheckKind();

    TButtonGlyph fGlyph;
    QColor fColor;
    QColor fCaptionColor;
    TButtonStyle fStyle = bsAutoDetect;
    TBitBtnWithColorKind fKind = bkCustom;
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

} // namespace buttons
