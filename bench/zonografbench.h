// Shared by Zonograf's benchmarks that drive the real windows: interactions
// that show nothing, and a wait for an event in the event loop.
#pragma once

#include "interactions.h"

#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <vector>

// Messages go to the log instead of a box; the program is never ended.
class Silencieux : public Interactions {
public:
    void message(QWidget*, QMessageBox::Icon, const QString&, const QString& texte) override {
        qWarning("%s", qPrintable(texte));
    }
    void terminer() override {}
};

// Runs the event loop until `objet` has received an event of type `type`, or
// `ms` milliseconds have passed; whether it came.
inline bool attendre(QObject* objet, QEvent::Type type, int ms) {
    struct Guet : QObject {
        QEvent::Type type;
        QEventLoop boucle;
        bool vu = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == type && !vu) {
                vu = true;
                QMetaObject::invokeMethod(&boucle, &QEventLoop::quit, Qt::QueuedConnection);
            }
            return false;
        }
    } guet;
    guet.type = type;
    objet->installEventFilter(&guet);
    QTimer::singleShot(ms, &guet.boucle, &QEventLoop::quit);
    guet.boucle.exec();
    objet->removeEventFilter(&guet);
    return guet.vu;
}

// Runs the event loop until each of `objets` has received an event of type
// `type`, or `ms` milliseconds have passed; whether they all did.
inline bool attendreTous(const std::vector<QObject*>& objets, QEvent::Type type, int ms) {
    struct Guet : QObject {
        QEvent::Type type;
        QEventLoop boucle;
        std::vector<QObject*> restants;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == type) {
                restants.erase(std::remove(restants.begin(), restants.end(), o), restants.end());
                if (restants.empty())
                    QMetaObject::invokeMethod(&boucle, &QEventLoop::quit, Qt::QueuedConnection);
            }
            return false;
        }
    } guet;
    guet.type = type;
    guet.restants = objets;
    for (QObject* o : objets)
        o->installEventFilter(&guet);
    QTimer::singleShot(ms, &guet.boucle, &QEventLoop::quit);
    guet.boucle.exec();
    for (QObject* o : objets)
        o->removeEventFilter(&guet);
    return guet.restants.empty();
}
