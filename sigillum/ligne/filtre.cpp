#include "filtre.h"

#include "arret.h"
#include "chiffrement.h"
#include "codesentree.h"
#include "descripteur.h"
#include "ecriture.h"
#include "encodage.h"
#include "entree.h"
#include "extraction.h"
#include "panefile.h"
#include "panetext.h"
#include "textesortie.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

namespace filtre {

namespace {

using namespace lignedecommande;

// A password file's first line is read within this many bytes (of its
// encoding's code units: up to four bytes a character).
constexpr qint64 ligneMax = 4096;
constexpr qint64 lectureMotDePasse = 4 * (ligneMax + 1);

// The bytes at the start of the password file: to the end of its first line
// or of the file, or lectureMotDePasse bytes. Only a regular file or
// standard input is read: a named pipe without a writer would hold the
// command for ever.
QByteArray debutMotDePasse(const QString& nom, QIODevice& entree) {
    int fd = -1;
    qint64 taille = 0;
    std::optional<Descripteur> fichier;
    QIODevice* source = &entree;
    if (nom != QLatin1String("-")) {
        const panefile::Lecture ouverture = panefile::ouvrir(nom, fd, taille);
        if (ouverture != panefile::Lecture::reussie)
            throw Arret{lectureImpossible, panefile::message(ouverture, nom) + '.'};
        fichier.emplace(fd, true);
        fichier->open(QIODevice::ReadOnly);
        source = &*fichier;
    }
    QByteArray octets;
    char tampon[4096];
    while (octets.size() < lectureMotDePasse && !octets.contains('\n') && !octets.contains('\r')) {
        const qint64 n =
            source->read(tampon, qMin<qint64>(sizeof tampon, lectureMotDePasse - octets.size()));
        if (n < 0)
            throw Arret{lectureImpossible,
                        panefile::message(panefile::Lecture::erreurChargement, nom) + '.'};
        if (n == 0)
            break;
        octets.append(tampon, n);
    }
    return octets;
}

// The first line of the password file, in the encoding that its byte-order
// mark names, else in UTF-8 when the line is valid UTF-8, else Windows-1252.
QString ligneMotDePasse(const QByteArray& octets) {
    QString texte;
    if (const std::optional<encodage::Marque> m = encodage::marque(octets)) {
        QByteArrayView lus = QByteArrayView(octets).sliced(m->longueur);
        lus.chop(encodage::incomplet(lus, m->encodage)); // cut by the bound of the reading
        encodage::decoder(lus, m->encodage, texte);
    } else {
        const qsizetype fin = octets.indexOf('\n');
        const QByteArrayView ligne = QByteArrayView(octets).first(fin < 0 ? octets.size() : fin);
        encodage::decoder(ligne, encodage::choisir(ligne).encodage, texte);
    }
    const auto finDeLigne = std::find_if(texte.cbegin(), texte.cend(),
                                         [](QChar c) { return c == u'\r' || c == u'\n'; });
    return texte.left(qMin<qsizetype>(finDeLigne - texte.cbegin(), ligneMax + 1));
}

// The password of the file's first line, under the rules of the password
// fields.
QByteArray lireMotDePasse(const QString& nom, QIODevice& entree) {
    const QString texte = ligneMotDePasse(debutMotDePasse(nom, entree));
    if (texte.isEmpty())
        throw Arret{motDePasseRefuse, QStringLiteral("Le mot de passe est vide.")};
    if (texte.toUcs4().size() > qsizetype(cipher::longueurmax))
        throw Arret{
            motDePasseRefuse,
            QStringLiteral("Le mot de passe dépasse %1 caractères.").arg(cipher::longueurmax)};
    const std::optional<QByteArray> mdp = panetext::motDePasse(texte);
    if (!mdp)
        throw Arret{motDePasseRefuse, QStringLiteral("Le mot de passe contient un caractère "
                                                     "qui n'a pas de code Windows-1252.")};
    return *mdp;
}

// "Crypter": "**", the header, a triplet for each code as it is read, "**".
// Nothing is written for an empty text, which "Crypter" leaves disabled.
void crypter(CodesEntree& texte, const QByteArray& motdepasse, Ecriture& ecriture) {
    cipher::Crypteur crypteur(
        std::string_view(motdepasse.constData(), std::size_t(motdepasse.size())));
    constexpr qsizetype tranche = 1 << 20; // codes enciphered at a time
    QByteArray codes;
    QByteArray chiffre;
    bool commence = false;
    while (texte.suivant(codes)) {
        for (qsizetype i = 0; i < codes.size(); i += tranche) {
            const qsizetype n = qMin(tranche, codes.size() - i);
            const qsizetype debut = commence ? 0 : qsizetype(cipher::Crypteur::longueurdebut);
            chiffre.resize(debut + 3 * n + 1);
            if (!commence)
                std::memcpy(chiffre.data(), crypteur.debut().data(), std::size_t(debut));
            crypteur.corps(std::string_view(codes.constData() + i, std::size_t(n)),
                           chiffre.data() + debut);
            ecriture.ecrire(QByteArrayView(chiffre.constData(), debut + 3 * n));
            commence = true;
        }
    }
    if (!commence)
        throw Arret{texteVide, QStringLiteral("Le texte est vide : il n'y a rien à crypter.")};
    ecriture.ecrire("**");
}

// The verdict of the extraction on the whole text.
Arret parcourir(CodesEntree& texte, Extraction& extraction) {
    QByteArray codes;
    std::optional<Arret> verdict;
    while (!verdict && texte.suivant(codes))
        verdict = extraction.ajouter(codes);
    return verdict ? *verdict : extraction.finir();
}

// "Décrypter": the text, in UTF-8 with LF, as it is deciphered. Unreadable
// codes in it (each written as U+FFFD) are told once it is written.
void decrypter(CodesEntree& texte, const std::optional<QByteArray>& motdepasse, Ecriture& ecriture,
               const QString& nom) {
    TexteSortie clair(ecriture);
    Extraction extraction(motdepasse, &clair, nom);
    const Arret verdict = parcourir(texte, extraction);
    clair.terminer(verdict.statut == reussite);
    if (verdict.statut != reussite)
        throw verdict;
    if (clair.illisibles() > 0)
        throw Arret{texteEndommage,
                    chiffrement::messageDommages(clair.illisibles(), clair.ligneIllisible())};
}

// A named file is read through once before anything is written: a refusal
// then writes nothing, as the window shows nothing. (Standard input cannot
// be read twice: it is written as it is read.)
void controler(Descripteur& fichier, const QString& nom,
               const std::optional<QByteArray>& motdepasse) {
    {
        Entree lecture(fichier, nom);
        CodesEntree texte(lecture);
        Extraction controle(motdepasse, nullptr, nom);
        const Arret verdict = parcourir(texte, controle);
        if (verdict.statut != reussite)
            throw verdict;
    }
    if (!fichier.seek(0))
        throw Arret{lectureImpossible,
                    panefile::message(panefile::Lecture::erreurChargement, nom) + '.'};
}

void traiter(const Demande& demande, QIODevice& entree, Ecriture& ecriture) {
    std::optional<QByteArray> motdepasse;
    if (demande.motDePasse)
        motdepasse = lireMotDePasse(*demande.motDePasse, entree);
    std::optional<Descripteur> fichier;
    QIODevice* source = &entree;
    if (!demande.fichier.isEmpty()) {
        int fd = -1;
        qint64 taille = 0;
        const panefile::Lecture ouverture = panefile::ouvrir(demande.fichier, fd, taille);
        if (ouverture != panefile::Lecture::reussie)
            throw Arret{lectureImpossible, panefile::message(ouverture, demande.fichier) + '.'};
        fichier.emplace(fd, true);
        fichier->open(QIODevice::ReadOnly);
        source = &*fichier;
    }
    if (demande.mode == Mode::decrypter && fichier)
        controler(*fichier, demande.fichier, motdepasse);
    Entree lecture(*source, demande.fichier);
    CodesEntree texte(lecture);
    if (demande.mode == Mode::crypter)
        crypter(texte, motdepasse.value_or(chiffrement::motDePasseDefaut()), ecriture);
    else
        decrypter(texte, motdepasse, ecriture, demande.fichier);
    ecriture.terminer();
}

} // namespace

int executer(const Demande& demande, QIODevice& entree, QIODevice& sortie, QTextStream& erreurs) {
    Ecriture ecriture(sortie);
    Arret arret{reussite, QString()};
    try {
        traiter(demande, entree, ecriture);
    } catch (const Arret& a) {
        arret = a;
    } catch (const std::bad_alloc&) {
        arret = {ecritureImpossible, QStringLiteral("Mémoire insuffisante pour ce texte.")};
    }
    if (arret.statut == reussite)
        return reussite;
    erreurs << QCoreApplication::applicationName() << " : " << arret.message << '\n';
    erreurs.flush();
    return arret.statut;
}

} // namespace filtre
