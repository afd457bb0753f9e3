/*
 * Gives a push button a table of standard kinds, each with a caption, a modal result and default
 * and cancel marks, and keeps the kind only while the button's own marks and glyph still match it.
 * Setters store a value and repaint; those touching the marks run CheckKind afterwards, which
 * turns the kind into bkCustom. Painting draws the frame and edge, fills the face with the stored
 * colour, then hands the glyph and caption to TButtonGlyph. A click goes through Click, which
 * handles the Help and Close kinds itself and otherwise lets PlatformClick pass the modal result
 * to the enclosing QDialog before emitting OnClick.
 */
#include "bitbtnwithcolor.h"

#include "buttonface.h"
#include "formbuttonlogic.h"
#include "kindglyphs.h"
#include "systemcolors.h"

#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QVariant>

namespace buttons {

namespace {

// Standard marks of one kind: the caption (with & before the accelerator), the modal result, and
// whether the button is default or cancel.
struct KindInfo {
    const char* caption;
    TModalResult result;
    bool isDefault;
    bool isCancel;
};

// Indexed directly by TBitBtnWithColorKind, so the rows must stay in the enum's order, bkCustom
// first and bkAll last.
const KindInfo Kinds[KindCount] = {
    {"", mrNone, false, false},           // bkCustom
    {"OK", mrOk, true, false},            // bkOK
    {"Annuler", mrCancel, false, true},   // bkCancel
    {"&Aide", mrNone, false, false},      // bkHelp
    {"&Oui", mrYes, true, false},         // bkYes
    {"&Non", mrNo, false, true},          // bkNo
    {"&Fermer", mrNone, false, false},    // bkClose
    {"Abandon", mrAbort, false, false},   // bkAbort
    {"&Retenter", mrRetry, false, false}, // bkRetry
    {"&Ignorer", mrIgnore, false, false}, // bkIgnore
    {"&Tout", mrAll, false, false},       // bkAll
};

// Any value outside bkCustom..bkAll reads the bkCustom row, so a stray kind yields an empty
// caption, mrNone and neither mark.
const KindInfo& Info(TBitBtnWithColorKind kind) {
    return Kinds[kind >= bkCustom && kind <= bkAll ? kind : bkCustom];
}

const char* const HelpContextProperty = "HelpContext";

// One handler for the whole program, empty until SetHelpHandler is called; Click tests it before
// calling it.
std::function<void(int)>& HelpHandler() {
    static std::function<void(int)> handler;
    return handler;
}

} // namespace

void SetHelpContext(QWidget* widget, int context) {
    widget->setProperty(HelpContextProperty, context);
}

// An unset property converts to 0, the same as no context.
int HelpContextOf(const QWidget* widget) {
    return widget->property(HelpContextProperty).toInt();
}

void SetHelpHandler(std::function<void(int)> handler) {
    HelpHandler() = std::move(handler);
}

QString TBitBtnWithColor::KindCaption(TBitBtnWithColorKind kind) {
    return QString::fromUtf8(Info(kind).caption);
}
TModalResult TBitBtnWithColor::KindModalResult(TBitBtnWithColorKind kind) {
    return Info(kind).result;
}
bool TBitBtnWithColor::KindDefault(TBitBtnWithColorKind kind) {
    return Info(kind).isDefault;
}
bool TBitBtnWithColor::KindCancel(TBitBtnWithColorKind kind) {
    return Info(kind).isCancel;
}

// The face starts at the palette's button-face colour, and any glyph change repaints the button.
TBitBtnWithColor::TBitBtnWithColor(QWidget* owner) : QPushButton(owner) {
    resize(75, 25);
    setAutoDefault(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    fColor = TSystemColors::From(palette()).BtnFace;
    fGlyph.OnChange = [this] { update(); };
    connect(this, &QAbstractButton::clicked, this, &TBitBtnWithColor::Click);
}

TBitBtnWithColor::~TBitBtnWithColor() = default;

void TBitBtnWithColor::SetCancel(bool value) {
    fCancel = value;
    CheckKind();
}

void TBitBtnWithColor::SetModalResult(TModalResult value) {
    fModalResult = value;
    CheckKind();
}

void TBitBtnWithColor::SetCaptionColor(const QColor& value) {
    if (value == fCaptionColor)
        return;
    fCaptionColor = value;
    update();
}

void TBitBtnWithColor::SetColor(const QColor& value) {
    if (value == fColor)
        return;
    fColor = value;
    // The images are composed on the face colour: make them afresh.
    SetGlyph(Glyph());
}

void TBitBtnWithColor::SetDefault(bool value) {
    if (value == fDefault)
        return;
    fDefault = value;
    CheckKind();
    QWidget* form = window();
    // A button that is its own window has no form logic; otherwise the active look is worked out
    // again against the widget that has the focus now.
    if (form != this && form->focusWidget())
        SetButtonStyle(TFormButtonLogic::LooksActive(this, form->focusWidget()));
}

void TBitBtnWithColor::SetGlyph(const QImage& value) {
    fGlyph.AssignGlyph(&value);
    fOwnGlyph = true;
    CheckKind();
    update();
}

void TBitBtnWithColor::EditGlyph(const std::function<void(QImage&)>& change) {
    fGlyph.EditStrip(change);
}

// A kind lasts only while the button still is that standard button.
void TBitBtnWithColor::CheckKind() {
    if (fKind == bkCustom)
        return;
    const KindInfo& k = Info(fKind);
    // Any glyph set through SetGlyph counts as the button's own, even one identical to the kind's.
    if (fDefault != k.isDefault || fCancel != k.isCancel || fModalResult != k.result || fOwnGlyph)
        fKind = bkCustom;
}

void TBitBtnWithColor::SetKind(TBitBtnWithColorKind value) {
    if (value == fKind || value < bkCustom || value > bkAll)
        return;
    if (value != bkCustom) {
        const KindInfo& k = Info(value);
        // With fKind at bkCustom, CheckKind returns at once, so SetDefault below cannot drop the
        // kind halfway; fKind takes the new value only once every mark matches.
        fKind = bkCustom; // while the marks change
        SetDefault(k.isDefault);
        fCancel = k.isCancel;
        setText(KindCaption(value));
        fModalResult = k.result;
        // Assigned on fGlyph directly rather than through SetGlyph, so fOwnGlyph stays false and
        // the kind survives; kind glyphs hold two pictures, normal then disabled.
        fGlyph.AssignGlyph(&KindGlyph(value));
        SetNumGlyphs(2);
        fOwnGlyph = false;
    }
    fKind = value;
    update();
}

void TBitBtnWithColor::SetLayout(TButtonLayout value) {
    if (value == fLayout)
        return;
    fLayout = value;
    update();
}

void TBitBtnWithColor::SetMargin(int value) {
    // -1, the starting value, is accepted; anything lower is ignored.
    if (value == fMargin || value < -1)
        return;
    fMargin = value;
    update();
}

void TBitBtnWithColor::SetNumGlyphs(int value) {
    // Only the upper bound is clamped: 7 becomes 4.
    if (value > 4)
        value = 4;
    if (value == fGlyph.GlyphCount())
        return;
    fGlyph.SetGlyphCount(value);
    update();
}

void TBitBtnWithColor::SetSpacing(int value) {
    if (value == fSpacing)
        return;
    fSpacing = value;
    update();
}

void TBitBtnWithColor::SetStyle(TButtonStyle value) {
    if (value == fStyle)
        return;
    fStyle = value;
    update();
}

void TBitBtnWithColor::SetButtonStyle(bool active) {
    if (active == fActive)
        return;
    fActive = active;
    // Repaints at once, as the focus moves, instead of scheduling an update.
    if (isVisible())
        repaint();
}

TGlyphState TBitBtnWithColor::CurrentGlyphState(bool pressed) const {
    if (!isEnabled())
        return gsDisabled;
    return pressed ? gsDown : gsUp;
}

void TBitBtnWithColor::PaintButton(QPainter& canvas, bool pressed, bool focused) {
    const TSystemColors sys = TSystemColors::From(palette());
    const TRect client{0, 0, width(), height()};
    TRect r = client;
    const TGlyphState state = CurrentGlyphState(pressed);

    // The outer frame marks the active or focused button and takes one pixel from each side.
    if (fActive || focused) {
        FrameRect(canvas, r, sys.WindowFrame);
        r = r.Inflated(-1);
    }
    if (pressed) {
        FrameRect(canvas, r, sys.BtnShadow);
        FillRect(canvas, r.Inflated(-1), fColor);
    } else {
        r = DrawRaisedEdge(canvas, r, sys);
        FillRect(canvas, r, fColor);
    }
    r = r.Inflated(-1);
    // An active button lays out its content from one pixel inside the client area, whatever the
    // frame and edge took.
    if (fActive)
        r = client.Inflated(-1);

    canvas.setFont(font());
    canvas.setPen(fCaptionColor.isValid() ? fCaptionColor : sys.BtnText);
    if (pressed)
        r = r.Offset(1, 1);
    fGlyph.PaintContent(canvas, r, text(), fLayout, fMargin, fSpacing, state, fColor);
    if (fActive)
        DrawFocusRect(canvas, client.Inflated(-4));
}

void TBitBtnWithColor::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    PaintButton(canvas, isDown(), hasFocus());
}

void TBitBtnWithColor::showEvent(QShowEvent* event) {
    QPushButton::showEvent(event);
    // Inside a window, attaches the form's Enter, Esc and focus logic; then prepares the glyph
    // image for the current enabled state on the face colour.
    if (window() != this)
        TFormButtonLogic::Attach(window());
    fGlyph.MakeStateImage(isEnabled() ? gsUp : gsDisabled, fColor);
}

void TBitBtnWithColor::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}

// The second press of a double click is a press like the first, so a double
// click gives two clicks.
void TBitBtnWithColor::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void TBitBtnWithColor::Click() {
    if (fKind == bkHelp) {
        // Walks from the button up through its parents, stopping at the window, and the first
        // non-zero context wins. Finding one ends the click without OnClick, even when no handler
        // is set; finding none falls through to PlatformClick.
        for (QWidget* w = this; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (const int context = HelpContextOf(w)) {
                if (HelpHandler())
                    HelpHandler()(context);
                return;
            }
        }
    } else if (fKind == bkClose && window() != this) {
        // Closes the enclosing window instead of emitting OnClick; a Close button that is itself a
        // window goes on to PlatformClick.
        window()->close();
        return;
    }
    PlatformClick();
}

// The parent form takes the modal result, then the click event runs.
void TBitBtnWithColor::PlatformClick() {
    if (fModalResult != mrNone) {
        // Only a QDialog window takes the result; in any other window nothing but OnClick happens.
        if (auto* dialog = qobject_cast<QDialog*>(window())) {
            if (dialog->isModal())
                dialog->done(fModalResult);
            else
                dialog->setResult(fModalResult);
        }
    }
    emit OnClick();
}

} // namespace buttons
