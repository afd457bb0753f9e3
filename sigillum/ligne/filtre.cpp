#include "filtre.h"

#include "chiffrement.h"
#include "descripteur.h"
#include "panefile.h"
#include "panetext.h"
#include "rtf.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTextDocument>
#include <QTextStream>
#include <algorithm>
#include <new>
#include <optional>
#include <variant>

namespace filtre {

namespace {

using namespace lignedecommande;

// A password file's first line is read within this many bytes.
constexpr qint64 ligneMax = 4096;

struct Echec {
    int statut;
    QString message;
};

const QString pasCrypteMessage = QStringLiteral("Ce texte n'a pas été crypté avec Sigillum");

// Reads standard input to its end, refused past the bound of a file.
bool lireEntree(QIODevice& source, QByteArray& donnees) {
    char tampon[65536];
    for (;;) {
        const qint64 lus = source.read(tampon, sizeof tampon);
        if (lus == 0) // read to its end
            return true;
        if (lus < 0 || donnees.size() + lus > panefile::tailleMax)
            return false;
        donnees.append(tampon, lus);
    }
}

// The codes of the text to work on, read as "Ouvrir" reads a file into the
// input pane: RTF through a document, any other file as the plain text that
// the pane would hold (the same codes, without laying a document out).
std::optional<Echec> lireCodes(const QString& nom, QIODevice& entree, QByteArray& codes) {
    QByteArray donnees;
    panefile::Lecture lecture = panefile::Lecture::reussie;
    if (nom.isEmpty())
        lecture = lireEntree(entree, donnees) ? lecture : panefile::Lecture::erreurChargement;
    else
        lecture = panefile::lireOctets(nom, donnees);
    if (lecture == panefile::Lecture::reussie) {
        if (!rtf::estRtf(donnees)) {
            codes = panefile::codesTexteBrut(donnees);
            return std::nullopt;
        }
        QTextDocument saisie;
        if (panefile::lire(donnees, saisie)) {
            codes = panetext::versCodes(saisie);
            return std::nullopt;
        }
        lecture = panefile::Lecture::erreurChargement;
    }
    // As the window's error box says it.
    return Echec{lectureImpossible, panefile::message(lecture, nom) + QLatin1Char('.')};
}

// The first line of the password file, under the rules of the password fields.
std::optional<Echec> lireMotDePasse(const QString& nom, QIODevice& entree, QByteArray& codes) {
    QFile fichier(nom);
    QIODevice* source = &entree;
    if (nom != QLatin1String("-")) {
        if (QFileInfo(nom).isDir() || !fichier.open(QIODevice::ReadOnly))
            return Echec{lectureImpossible,
                         panefile::message(panefile::Lecture::impossibleOuvrir, nom) + '.'};
        source = &fichier;
    }
    QByteArray ligne;
    char c;
    while (ligne.size() <= ligneMax && source->getChar(&c) && c != '\n')
        ligne += c;
    if (ligne.endsWith('\r'))
        ligne.chop(1);
    const QString texte = panetext::depuisCodes(ligne);
    const std::optional<QByteArray> mdp = panetext::motDePasse(texte);
    if (texte.isEmpty())
        return Echec{motDePasseRefuse, QStringLiteral("Le mot de passe est vide.")};
    if (texte.toUcs4().size() > qsizetype(cipher::longueurmax))
        return Echec{
            motDePasseRefuse,
            QStringLiteral("Le mot de passe dépasse %1 caractères.").arg(cipher::longueurmax)};
    if (!mdp)
        return Echec{motDePasseRefuse, QStringLiteral("Le mot de passe contient un caractère "
                                                      "qui n'a pas de code Windows-1252.")};
    codes = *mdp;
    return std::nullopt;
}

// "Décrypter": the ciphertext found in the text, upper-cased as the input
// pane then holds it, opened by the default password or else by the given one.
std::variant<QByteArray, Echec> decrypter(const QByteArray& texte,
                                          const std::optional<QByteArray>& motdepasse) {
    // The input pane then holds the upper-cased span alone.
    const std::optional<QByteArray> extraits = chiffrement::codesExtraits(texte);
    if (!extraits)
        return Echec{pasCrypte, pasCrypteMessage};
    const QByteArray& codes = *extraits;
    QByteArray cle = chiffrement::motDePasseDefaut();
    switch (chiffrement::verifierDefaut(codes)) {
    case cipher::Statut::pascrypte:
        return Echec{pasCrypte, pasCrypteMessage};
    case cipher::Statut::codeincorrect:
        if (!motdepasse)
            return Echec{codeIncorrect, QStringLiteral("Ce texte est protégé par un mot de passe : "
                                                       "donnez-le avec --mot-de-passe-fichier.")};
        cle = *motdepasse;
        break;
    case cipher::Statut::accepte:
        break;
    }
    const chiffrement::ResultatCodes r = chiffrement::decrypterCodes(codes, cle, nullptr);
    switch (r.statut) {
    case cipher::Statut::accepte:
        return panetext::texteUtf8(r.codes); // the result pane's text
    case cipher::Statut::codeincorrect:
        return Echec{codeIncorrect,
                     QStringLiteral("Ce code est incorrect. Veuillez le saisir à nouveau")};
    case cipher::Statut::pascrypte:
        break;
    }
    return Echec{pasCrypte, pasCrypteMessage};
}

// "Crypter": the ciphertext of the codes, ASCII, as the result pane shows it.
QByteArray crypter(const QByteArray& codes, const QByteArray& motdepasse) {
    const std::size_t n = cipher::longueurchiffre(std::size_t(codes.size()));
    QByteArray chiffre(qsizetype(n) + 1, Qt::Uninitialized);
    cipher::cryptage(std::string_view(codes.constData(), std::size_t(codes.size())),
                     std::string_view(motdepasse.constData(), std::size_t(motdepasse.size())),
                     chiffre.data());
    chiffre.truncate(qsizetype(n));
    return chiffre;
}

std::variant<QByteArray, Echec> traiter(const Demande& demande, QIODevice& entree) {
    std::optional<QByteArray> motdepasse;
    if (demande.motDePasse) {
        motdepasse.emplace();
        if (auto echec = lireMotDePasse(*demande.motDePasse, entree, *motdepasse))
            return *echec;
    }
    QByteArray codes;
    if (auto echec = lireCodes(demande.fichier, entree, codes))
        return *echec;
    // As "Crypter", which an empty input pane leaves disabled.
    if (demande.mode == Mode::crypter && codes.isEmpty())
        return Echec{texteVide, QStringLiteral("Le texte est vide : il n'y a rien à crypter.")};
    if (demande.mode == Mode::crypter)
        return crypter(codes, motdepasse.value_or(chiffrement::motDePasseDefaut()));
    return decrypter(codes, motdepasse);
}

} // namespace

int executer(const Demande& demande, QIODevice& entree, QIODevice& sortie, QTextStream& erreurs) {
    std::variant<QByteArray, Echec> resultat;
    try {
        resultat = traiter(demande, entree);
    } catch (const std::bad_alloc&) {
        resultat = Echec{ecritureImpossible, QStringLiteral("Mémoire insuffisante pour ce texte.")};
    }
    if (const auto* echec = std::get_if<Echec>(&resultat)) {
        erreurs << QCoreApplication::applicationName() << " : " << echec->message << '\n';
        erreurs.flush();
        return echec->statut;
    }
    const QByteArray& octets = std::get<QByteArray>(resultat);
    // Written whole, and the descriptor closed without error: a disk that
    // fills up may only tell it at the close.
    auto* descripteur = dynamic_cast<Descripteur*>(&sortie);
    const bool ecrit = sortie.write(octets) == octets.size();
    if (!ecrit || (descripteur && !descripteur->fermer())) {
        erreurs << QCoreApplication::applicationName() << " : "
                << QStringLiteral("Impossible d'écrire le résultat : %1").arg(sortie.errorString())
                << '\n';
        erreurs.flush();
        return ecritureImpossible;
    }
    return reussite;
}

} // namespace filtre
