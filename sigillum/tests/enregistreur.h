// Interactions for tests: records every message box instead of showing it,
// answers questions and the colour dialog from queues set by the test.
#pragma once

#include "interactions.h"

#include <QList>
#include <QQueue>
#include <QTest>
#include <QWidget>
#include <functional>

struct MessageVu {
    QMessageBox::Icon icone;
    QString titre;
    QString texte;
    bool fenetreActive; // whether the main window was enabled when it was shown
};

class Enregistreur : public Interactions {
public:
    QList<MessageVu> messages;
    QQueue<QMessageBox::StandardButton> reponses;
    std::optional<QColor> couleurChoisie;
    std::function<void()> pendantMessage; // run while a message is "shown"
    QWidget* fenetre = nullptr;

    void message(QWidget*, QMessageBox::Icon icone, const QString& titre,
                 const QString& texte) override {
        messages.append({icone, titre, texte, fenetre ? fenetre->isEnabled() : true});
        if (pendantMessage)
            pendantMessage();
    }
    QMessageBox::StandardButton question(QWidget*, const QString& titre, const QString& texte,
                                         QMessageBox::StandardButtons) override {
        messages.append(
            {QMessageBox::Question, titre, texte, fenetre ? fenetre->isEnabled() : true});
        return reponses.isEmpty() ? QMessageBox::Cancel : reponses.dequeue();
    }
    std::optional<QColor> couleur(QWidget*, const QColor&) override { return couleurChoisie; }

    QStringList textes() const {
        QStringList t;
        for (const MessageVu& m : messages)
            t << m.texte;
        return t;
    }
};

// Types a text into a widget one key at a time, any character included.
inline void taper(QWidget* w, const QString& texte) {
    for (const QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
