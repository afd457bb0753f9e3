#include "descripteur.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

Descripteur::Descripteur(int fd, bool fermerALaFin) : fd(fd), fermerALaFin(fermerALaFin) {
    struct stat etat {};
    sequentiel = ::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode);
}

Descripteur::~Descripteur() {
    if (isOpen())
        fermer();
}

bool Descripteur::open(OpenMode mode) {
    enErreur = false;
    if (!QIODevice::open(mode | QIODevice::Unbuffered))
        return false;
    // A file given on standard input may have been read in part already.
    const off_t ici = sequentiel ? -1 : ::lseek(fd, 0, SEEK_CUR);
    if (ici > 0)
        QIODevice::seek(ici);
    return true;
}

bool Descripteur::isSequential() const {
    return sequentiel;
}

bool Descripteur::seek(qint64 pos) {
    if (sequentiel || ::lseek(fd, pos, SEEK_SET) != pos)
        return false;
    return QIODevice::seek(pos);
}

QString Descripteur::messageSysteme(int erreur) {
    switch (erreur) {
    case ENOSPC:
        return QStringLiteral("plus de place sur le disque");
    case EDQUOT:
        return QStringLiteral("quota d'espace disque dépassé");
    case EFBIG:
        return QStringLiteral("fichier trop grand");
    case EIO:
        return QStringLiteral("erreur d'entrée-sortie");
    case EPIPE:
        return QStringLiteral("le lecteur de la sortie s'est arrêté");
    case EBADF:
        return QStringLiteral("la sortie n'est pas ouverte en écriture");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission refusée");
    case EROFS:
        return QStringLiteral("système de fichiers en lecture seule");
    case ENOMEM:
        return QStringLiteral("mémoire insuffisante");
    default:
        return QStringLiteral("erreur du système %1 (%2)")
            .arg(erreur)
            .arg(QString::fromLocal8Bit(std::strerror(erreur)));
    }
}

void Descripteur::echouer(int erreur) {
    enErreur = true;
    setErrorString(messageSysteme(erreur));
}

qint64 Descripteur::readData(char* donnees, qint64 taille) {
    for (;;) {
        const ssize_t lus = ::read(fd, donnees, std::size_t(taille));
        if (lus >= 0)
            return lus;
        if (errno != EINTR) {
            echouer(errno);
            return -1;
        }
    }
}

qint64 Descripteur::writeData(const char* donnees, qint64 taille) {
    qint64 ecrits = 0;
    while (ecrits < taille) {
        const ssize_t n = ::write(fd, donnees + ecrits, std::size_t(taille - ecrits));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            echouer(n < 0 ? errno : EIO);
            return -1;
        }
        ecrits += n;
    }
    return ecrits;
}

bool Descripteur::fermer() {
    if (!isOpen())
        return !enErreur;
    QIODevice::close();
    if (fermerALaFin && fd >= 0) {
        // A file system may report a failed write only now (NFS, quotas).
        if (::close(fd) != 0 && errno != EINTR)
            echouer(errno);
        fd = -1;
    }
    return !enErreur;
}

void Descripteur::close() {
    fermer();
}
