// One Zonograf a session. The first process takes the program's name on the
// session bus and serves there the requests of the later ones, through the
// interface desktops use to activate a program (org.freedesktop.Application);
// a later process hands its request over and ends. Without a session bus,
// every process runs alone.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class Instance : public QObject {
    Q_OBJECT
public:
    enum class Demande { Ouvrir, Capturer };
    enum class Role { Seule, Premiere, Suivante };

    static const char* const Nom;
    static const char* const Chemin;

    explicit Instance(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                      QObject* parent = nullptr);
    ~Instance() override;

    // Takes the name: Premiere when this process got it, Suivante when
    // another one holds it, Seule without a bus.
    Role demarrer();
    // Hands a request to the process that holds the name and waits for its
    // answer (the event loop runs meanwhile); false, with the reason in
    // `erreur`, when it does not answer.
    bool transmettre(Demande demande, QString& erreur);

signals:
    // A request from another process, delivered once the call is answered.
    void demandee(Instance::Demande demande);

private:
    QDBusConnection fBus;
    bool fEnregistre = false;
};

// The request of a process started with or without --capture.
inline Instance::Demande demandeDeLaLigne(bool capture) {
    return capture ? Instance::Demande::Capturer : Instance::Demande::Ouvrir;
}
