#include "panefile.h"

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
    // Control characters of a file are not text: only tabs and line breaks.
    QString texte = panetext::depuisCodes(donnees);
    texte.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
    const bool annulation = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor curseur(&doc);
    curseur.beginEditBlock();
    morceaux::inserer(curseur, texte, QTextCharFormat());
    curseur.endEditBlock();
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

Lecture lireFichier(const QString& nom, QTextDocument& doc) {
    try {
        // Non-blocking: a pipe that has become one since cannot hold the open.
        const Descripteur f(::open(QFile::encodeName(nom).constData(),
                                   O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        qint64 taille = 0;
        if (nom.isEmpty() || f.fd < 0 || !fichierOrdinaire(f.fd, taille))
            return Lecture::impossibleOuvrir;
        if (taille > tailleMax)
            return Lecture::erreurChargement;
        QByteArray donnees;
        if (!lireTout(f.fd, taille, donnees) || donnees.size() > tailleMax)
            return Lecture::erreurChargement;
        return lire(donnees, doc) ? Lecture::reussie : Lecture::erreurChargement;
    } catch (const std::bad_alloc&) {
        return Lecture::erreurChargement;
    }
}

QString message(Lecture lecture, const QString& nom) {
    switch (lecture) {
    case Lecture::reussie:
        break;
    case Lecture::impossibleOuvrir:
        return QStringLiteral("Impossible d'ouvrir le fichier %1").arg(nom);
    case Lecture::erreurChargement:
        return QStringLiteral("Erreur au chargement du flux");
    }
    return QString();
}

} // namespace panefile
