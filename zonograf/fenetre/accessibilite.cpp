/*
 * Gives Qt's accessibility layer interfaces for the program's own widget classes through one
 * factory, fabrique, which installerAccessibilite registers. The factory picks an interface by the
 * class name Qt passes: TPanel, TImage and TLabel get their own subclasses of QAccessibleWidget,
 * and a top-level window whose class is not named Q... gets a plain window or dialog interface.
 * Each subclass reads role, name and actions from its widget on every query, so a panel's or
 * label's role can change while the program runs.
 */
#include "accessibilite.h"

#include "controles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>

namespace {

class PanneauAccessible : public QAccessibleWidget {
public:
    explicit PanneauAccessible(TPanel* panneau) : QAccessibleWidget(panneau) {}

    QAccessible::Role role() const override {
        // Bouton() is true only while the panel has a caption and a connected clic signal, so the
        // role follows both on each query.
        return panneau()->Bouton() ? QAccessible::PushButton : QAccessible::Grouping;
    }
    QString text(QAccessible::Text t) const override {
        // An accessible name set on the panel wins; otherwise the caption names it, which gives an
        // empty name for a panel without one.
        if (t == QAccessible::Name && panneau()->accessibleName().isEmpty())
            return panneau()->Caption();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList noms = QAccessibleWidget::actionNames();
        // The press action is placed ahead of the inherited actions.
        if (panneau()->Bouton())
            noms.prepend(pressAction());
        return noms;
    }
    void doAction(const QString& action) override {
        // Only a button-like panel that is visible and enabled is pressed; any other action, or a
        // press failing these checks, goes to the base class.
        if (action == pressAction() && panneau()->Bouton() && panneau()->isVisible() &&
            panneau()->isEnabled())
            panneau()->Presser();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because fabrique builds this interface only for a TPanel.
    TPanel* panneau() const { return static_cast<TPanel*>(widget()); }
};

class ImageAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::Role role() const override {
        // The role depends only on whether an accessible name was set.
        return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Graphic;
    }
};

class EtiquetteAccessible : public QAccessibleWidget {
public:
    explicit EtiquetteAccessible(TLabel* etiquette) : QAccessibleWidget(etiquette) {}

    QAccessible::Role role() const override {
        return lien() ? QAccessible::Link : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override {
        // simplified() turns the line breaks SetCaption puts in into spaces: "Accès au
        // site\nOstralune" reads as "Accès au site Ostralune".
        if (t == QAccessible::Name && etiquette()->accessibleName().isEmpty())
            return etiquette()->text().simplified();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList noms = QAccessibleWidget::actionNames();
        if (lien())
            noms.prepend(pressAction());
        return noms;
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && lien() && etiquette()->isVisible())
            etiquette()->Presser();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    TLabel* etiquette() const { return static_cast<TLabel*>(widget()); }
    // A label counts as a link only by its cursor: setting Qt::PointingHandCursor on a TLabel is
    // what makes it one.
    bool lien() const { return etiquette()->cursor().shape() == Qt::PointingHandCursor; }
};

QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
    // Returning nullptr leaves the object to Qt's other factories and its own interfaces.
    if (!objet->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(objet);
    // Qt asks with each class name up the object's hierarchy, so classe may be a base class; the
    // window test further down compares it with the object's real class name so only the most
    // derived name matches.
    if (classe == QLatin1String("TPanel"))
        return new PanneauAccessible(static_cast<TPanel*>(w));
    if (classe == QLatin1String("TImage"))
        return new ImageAccessible(w);
    if (classe == QLatin1String("TLabel"))
        return new EtiquetteAccessible(static_cast<TLabel*>(w));
    // Qt makes a window of a class of its own a plain client area (a filler
    // for a screen reader). The program's classes are those not named Q...
    if (w->isWindow() && !classe.startsWith(QLatin1Char('Q')) &&
        classe == QLatin1String(objet->metaObject()->className()))
        return new QAccessibleWidget(w, qobject_cast<QDialog*>(w) ? QAccessible::Dialog
                                                                  : QAccessible::Window);
    return nullptr;
}

} // namespace

void installerAccessibilite() {
    // Factories installed last are asked first.
    QAccessible::installFactory(fabrique);
}
