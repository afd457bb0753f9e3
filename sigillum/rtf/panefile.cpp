#include "panefile.h"

#include "encodage.h"
#include "morceaux.h"
#include "panetext.h"
#include "rtf.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <new>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace panefile {

namespace {

// Plain text is decoded a stretch of about this many bytes at a time.
constexpr qsizetype tranche = 1 << 20;
// From this size on, a file's lines are gathered into blocks: Qt spends some
// hundreds of bytes on each block it lays out, more than a line of text.
constexpr qsizetype tailleRegroupement = 8 << 20;
// A gathered block ends at the first line break past this many characters.
constexpr qsizetype longueurRegroupement = morceaux::longueurMax / 2;

// Decodes plain text into a document a stretch at a time, so that the
// whole text is never held twice: CR LF, CR and LF end a line, control
// characters but the tab are dropped. In a large file the lines are
// gathered into blocks, joined by line separators (which every reader takes
// for line breaks); long lines are held in pieces.
class LecteurTexte {
public:
    LecteurTexte(QByteArrayView octets, QTextDocument& doc)
        : octets(octets), curseur(&doc), regrouper(octets.size() >= tailleRegroupement) {}

    void lire() {
        // A byte-order mark names the encoding; it is not text.
        const encodage::Marque m = encodage::choisir(octets);
        for (qsizetype debut = m.longueur; debut < octets.size();) {
            QByteArrayView t = octets.sliced(debut, qMin(tranche, octets.size() - debut));
            if (debut + t.size() < octets.size()) // a character cut here goes with the next
                t.chop(encodage::incomplet(t, m.encodage));
            QString texte;
            encodage::decoder(t, m.encodage, texte);
            ajouter(texte);
            debut += t.size();
        }
    }

private:
    void ajouter(const QString& texte) {
        QString sortie;
        sortie.reserve(texte.size());
        for (const QChar c : texte) {
            const char16_t u = c.unicode();
            if (u == u'\n' && apresCR) {
                apresCR = false;
                continue;
            }
            apresCR = u == u'\r';
            if (u == u'\n' || u == u'\r') {
                const bool finDeBloc = !regrouper || bloc >= longueurRegroupement;
                sortie += finDeBloc ? QChar(u'\n') : QChar(QChar::LineSeparator);
                bloc = finDeBloc ? 0 : bloc + 1;
            } else if (u >= 0x20 || u == u'\t') {
                sortie += c;
                ++bloc;
            }
        }
        morceaux::inserer(curseur, sortie, QTextCharFormat());
    }

    const QByteArrayView octets;
    QTextCursor curseur;
    const bool regrouper;
    qsizetype bloc = 0;   // characters of the current block
    bool apresCR = false; // a CR ended the text so far: an LF next is its pair
};

} // namespace

bool lire(const QByteArray& donnees, QTextDocument& doc, QString* erreur) {
    if (rtf::estRtf(donnees)) {
        if (!rtf::lire(donnees, doc, erreur))
            return false;
        const bool annulation = doc.isUndoRedoEnabled();
        doc.setUndoRedoEnabled(false);
        morceaux::decouper(doc);
        doc.setUndoRedoEnabled(annulation);
        return true;
    }
    const bool annulation = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    {
        QTextCursor curseur(&doc);
        curseur.beginEditBlock();
        LecteurTexte(donnees, doc).lire();
        // A line that went on from one stretch to the next is cut too.
        morceaux::decouper(doc);
        curseur.endEditBlock();
    }
    doc.setUndoRedoEnabled(annulation);
    return true;
}

namespace {

// A descriptor closed with its object.
class Descripteur {
public:
    explicit Descripteur(int fd) : fd(fd) {}
    ~Descripteur() {
        if (fd >= 0)
            ::close(fd);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    const int fd;
};

// Whether the descriptor is a regular file of a real file system: the files
// of /proc and /sys report sizes that are not their content's.
bool fichierOrdinaire(int fd, qint64& taille) {
    struct stat etat {};
    struct statfs systeme {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode) || ::fstatfs(fd, &systeme) != 0)
        return false;
    if (systeme.f_type == PROC_SUPER_MAGIC || systeme.f_type == SYSFS_MAGIC)
        return false;
    taille = etat.st_size;
    return true;
}

// Reads to the end, or to one byte past tailleMax; false on a read error.
bool lireTout(int fd, qint64 taille, QByteArray& donnees) {
    donnees.reserve(qBound<qint64>(0, taille, tailleMax) + 1);
    constexpr qint64 morceau = 1 << 20;
    for (;;) {
        const qint64 place = qMin(morceau, tailleMax + 1 - donnees.size());
        if (place <= 0)
            return true;
        const qsizetype avant = donnees.size();
        donnees.resize(avant + place);
        const ssize_t lu = ::read(fd, donnees.data() + avant, std::size_t(place));
        if (lu < 0 && errno == EINTR) {
            donnees.resize(avant);
            continue;
        }
        if (lu < 0)
            return false;
        donnees.resize(avant + lu);
        if (lu == 0)
            return true;
    }
}

} // namespace

Lecture ouvrir(const QString& nom, int& descripteur, qint64& taille) {
    descripteur = -1;
    if (nom.isEmpty())
        return Lecture::impossibleOuvrir;
    // Non-blocking: a pipe that has become one since cannot hold the open.
    const int fd =
        ::open(QFile::encodeName(nom).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || !fichierOrdinaire(fd, taille) || taille > tailleMax) {
        const bool tropGrand = fd >= 0 && taille > tailleMax;
        if (fd >= 0)
            ::close(fd);
        return tropGrand ? Lecture::tropVolumineux : Lecture::impossibleOuvrir;
    }
    descripteur = fd;
    return Lecture::reussie;
}

Lecture lireOctets(const QString& nom, QByteArray& donnees) {
    try {
        int fd = -1;
        qint64 taille = 0;
        const Lecture ouverture = ouvrir(nom, fd, taille);
        if (ouverture != Lecture::reussie)
            return ouverture;
        const Descripteur f(fd);
        if (!lireTout(f.fd, taille, donnees))
            return Lecture::erreurChargement;
        if (donnees.size() > tailleMax) // it grew while it was read
            return Lecture::tropVolumineux;
        return Lecture::reussie;
    } catch (const std::bad_alloc&) {
        return Lecture::erreurChargement;
    }
}

Lecture lireFichier(const QString& nom, QTextDocument& doc, bool* enRtf) {
    try {
        QByteArray donnees;
        const Lecture lecture = lireOctets(nom, donnees);
        if (lecture != Lecture::reussie)
            return lecture;
        if (enRtf)
            *enRtf = rtf::estRtf(donnees);
        return lire(donnees, doc) ? Lecture::reussie : Lecture::erreurChargement;
    } catch (const std::bad_alloc&) {
        return Lecture::erreurChargement;
    }
}

QString limiteTaille() {
    return QStringLiteral("Sigillum lit au plus 1 Gio");
}

QString message(Lecture lecture, const QString& nom) {
    switch (lecture) {
    case Lecture::reussie:
        break;
    case Lecture::impossibleOuvrir:
        return QStringLiteral("Impossible d'ouvrir le fichier %1").arg(nom);
    case Lecture::tropVolumineux:
        return QStringLiteral("Le fichier %1 est trop volumineux : ").arg(nom) + limiteTaille();
    case Lecture::erreurChargement:
        return QStringLiteral("Erreur au chargement du flux");
    }
    return QString();
}

QString texteBrut(const QByteArray& donnees) {
    const encodage::Marque m = encodage::choisir(donnees);
    QString decode;
    encodage::decoder(QByteArrayView(donnees).sliced(m.longueur), m.encodage, decode);
    // CR LF, CR and LF end a line; control characters of a file are not text.
    QString texte;
    texte.reserve(decode.size());
    bool apresCR = false;
    for (const QChar c : decode) {
        const char16_t u = c.unicode();
        const bool lf = u == u'\n' && apresCR;
        apresCR = u == u'\r';
        if (u == u'\r' || (u == u'\n' && !lf))
            texte += QLatin1Char('\n');
        else if (u >= 0x20 || u == u'\t')
            texte += c;
    }
    return texte;
}

QByteArray codesTexteBrut(const QByteArray& donnees) {
    const encodage::Marque m = encodage::choisir(donnees);
    encodage::CodesDeTexte conversion(m.encodage);
    QByteArray codes;
    conversion.convertir(QByteArrayView(donnees).sliced(m.longueur), codes);
    conversion.finir(codes);
    return codes;
}

} // namespace panefile
