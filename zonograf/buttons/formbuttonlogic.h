// The push-button rules of a form, for its coloured buttons: the focused button
// looks active, or the default button when the focus is on a control that is
// not a push button; Enter clicks the active button; Esc clicks a cancel button
// (in a dialog without a usable cancel button, Esc does nothing).
#pragma once

#include <QObject>

class QWidget;

namespace buttons {
class TBitBtnWithColor;

class TFormButtonLogic : public QObject {
    Q_OBJECT
public:
    // The logic of a top-level window, created on first request and owned by it.
    static TFormButtonLogic* Attach(QWidget* form);
    // Whether `button` looks active while `focus` has the focus.
    static bool LooksActive(const TBitBtnWithColor* button, const QWidget* focus);

    // Gives every button of the form the look that the current focus asks for.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TFormButtonLogic(QWidget* form);
    void FocusChanged(QWidget* now);
    QList<TBitBtnWithColor*> Buttons() const;
    bool ClickFirst(bool (*wanted)(const TBitBtnWithColor*));

    QWidget* fForm;
};

} // namespace buttons
