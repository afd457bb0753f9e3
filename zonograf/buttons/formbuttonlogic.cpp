/*
 * Gives each top-level window one filter that follows focus changes and handles bare Return, Enter
 * and Esc for the window's coloured buttons. Every focus change inside the window restyles all its
 * buttons through SetButtonStyle. A key press clicks the first visible, enabled button that is
 * active or a cancel button, in findChildren order.
 */
#include "formbuttonlogic.h"

#include "bitbtnwithcolor.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

namespace buttons {

namespace {

bool CanClick(const TBitBtnWithColor* b) {
    return b->isVisible() && b->isEnabled();
}
bool IsCancel(const TBitBtnWithColor* b) {
    return b->Cancel();
}
bool IsActive(const TBitBtnWithColor* b) {
    return b->Active();
}

} // namespace

TFormButtonLogic* TFormButtonLogic::Attach(QWidget* form) {
    // Looking only among direct children keeps one logic per form; later Attach calls reuse it and
    // just refresh.
    auto* logic = form->findChild<TFormButtonLogic*>(QString(), Qt::FindDirectChildrenOnly);
    if (!logic)
        logic = new TFormButtonLogic(form);
    logic->Refresh();
    return logic;
}

TFormButtonLogic::TFormButtonLogic(QWidget* form) : QObject(form), fForm(form) {
    form->installEventFilter(this);
    // The signal is application-wide; FocusChanged ignores widgets of other windows.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

bool TFormButtonLogic::LooksActive(const TBitBtnWithColor* button, const QWidget* focus) {
    // With focus on a line edit the default button looks active; with focus on any QPushButton
    // only the focused button does.
    return focus == button || (button->Default() && !qobject_cast<const QPushButton*>(focus));
}

QList<TBitBtnWithColor*> TFormButtonLogic::Buttons() const {
    QList<TBitBtnWithColor*> mine;
    // Buttons in child windows of the form are left out, since their window() differs.
    for (TBitBtnWithColor* b : fForm->findChildren<TBitBtnWithColor*>())
        if (b->window() == fForm)
            mine << b;
    return mine;
}

void TFormButtonLogic::Refresh() {
    if (QWidget* focus = fForm->focusWidget())
        FocusChanged(focus);
}

void TFormButtonLogic::FocusChanged(QWidget* now) {
    if (!now || now->window() != fForm)
        return;
    for (TBitBtnWithColor* b : Buttons())
        b->SetButtonStyle(LooksActive(b, now));
}

bool TFormButtonLogic::ClickFirst(bool (*wanted)(const TBitBtnWithColor*)) {
    for (TBitBtnWithColor* b : Buttons()) {
        if (wanted(b) && CanClick(b)) {
            b->click();
            return true;
        }
    }
    return false;
}

// Keys reach the form when the focused control did not want them.
bool TFormButtonLogic::eventFilter(QObject* watched, QEvent* event) {
    if (watched != fForm || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier is ignored so keypad Enter counts; any other modifier lets the key pass
    // on.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Escape:
        // A dialog would reject itself on Esc: only a cancel button ends it.
        return ClickFirst(IsCancel) || qobject_cast<QDialog*>(fForm);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Refresh(); // the focus may have moved while the form was inactive
        // When no active button can be clicked the key is not consumed.
        return ClickFirst(IsActive);
    default:
        return false;
    }
}

} // namespace buttons
