#include "accessibilite.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

namespace {

QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
    // Qt calls a bare QFrame a frame, the role of a top-level window: a
    // screen reader would announce a window inside the dialog.
    if (classe == QLatin1String("QFrame") && objet->metaObject() == &QFrame::staticMetaObject)
        return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::Grouping);
    return nullptr;
}

} // namespace

void installerAccessibilite() {
    // Factories installed last are asked first: before Qt's own.
    QAccessible::installFactory(fabrique);
}
