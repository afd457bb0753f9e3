/*
 * Keeps bytes in a QByteArray until adding more would pass 8 MiB, then moves them to an unnamed
 * temporary file and appends there. When the file cannot be made or written, everything goes back
 * to memory for good. lire reads the bytes back from the first after relire, and vider, which the
 * destructor also runs, closes the file and resets every field.
 */
#include "reserve.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Beyond this many bytes, what is put aside goes to a temporary file.
constexpr qsizetype seuilMemoire = 8 << 20;

// An unnamed temporary file in the temporary folder, or -1.
int fichierTemporaire() {
    const QByteArray dossier = QFile::encodeName(QDir::tempPath());
    int fd = ::open(dossier.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // File systems without unnamed files: a named one, unlinked at once.
    QByteArray modele = dossier + "/sigillum.XXXXXX";
    fd = ::mkostemp(modele.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(modele.constData());
    return fd;
}

// Loops over partial writes and retries after a signal. A write of 0 bytes counts as a failure,
// since the loop would otherwise never end.
bool toutEcrire(int fd, const char* octets, qint64 n) {
    while (n > 0) {
        const ssize_t e = ::write(fd, octets, std::size_t(n));
        if (e < 0 && errno == EINTR)
            continue;
        if (e <= 0)
            return false;
        octets += e;
        n -= e;
    }
    return true;
}

} // namespace

Reserve::~Reserve() {
    vider();
}

bool Reserve::versFichier() {
    fichier = fichierTemporaire();
    // Memory is released only once the file holds all of it, so a failed move loses nothing.
    if (fichier >= 0 && toutEcrire(fichier, memoire.constData(), memoire.size())) {
        memoire = QByteArray();
        return true;
    }
    if (fichier >= 0)
        ::close(fichier);
    fichier = -1;
    return false;
}

void Reserve::ajouter(QByteArrayView octets) {
    // Example: with 8,388,608 bytes held, adding 1 byte passes the threshold and the file is
    // tried. After a failure enMemoire stays true, and no file is tried again until vider.
    if (fichier < 0 && !enMemoire && memoire.size() + octets.size() > seuilMemoire)
        enMemoire = !versFichier();
    // The seek is needed because lire moves the file offset; a read after adding must therefore
    // begin with relire.
    if (fichier >= 0 && ::lseek(fichier, 0, SEEK_END) >= 0 &&
        toutEcrire(fichier, octets.data(), octets.size())) {
        total += octets.size();
        return;
    }
    if (fichier >= 0) {
        // The file failed (a full disk): what it holds comes back to memory.
        QByteArray tout(total, Qt::Uninitialized);
        qint64 lus = 0;
        lecture = 0;
        relire();
        while (lus < total) {
            qint64 n = 0;
            if (!lire(tout.data() + lus, total - lus, n) || n == 0)
                break;
            lus += n;
        }
        ::close(fichier);
        fichier = -1;
        enMemoire = true;
        // If reading back stopped early, only the bytes read are kept, and the new bytes are then
        // appended to memory below.
        tout.truncate(lus);
        memoire = std::move(tout);
        total = memoire.size();
    }
    memoire.append(octets.data(), octets.size());
    total += octets.size();
}

void Reserve::relire() {
    lecture = 0;
    if (fichier >= 0)
        ::lseek(fichier, 0, SEEK_SET);
}

bool Reserve::lire(char* tampon, qint64 n, qint64& lus) {
    lus = 0;
    if (fichier < 0) {
        // lus is 0 once lecture reaches the end of memory.
        lus = qMin(n, memoire.size() - lecture);
        std::memcpy(tampon, memoire.constData() + lecture, std::size_t(lus));
        lecture += lus;
        return true;
    }
    for (;;) {
        const ssize_t r = ::read(fichier, tampon, std::size_t(n));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return false;
        lus = r;
        lecture += r;
        return true;
    }
}

void Reserve::vider() {
    if (fichier >= 0)
        ::close(fichier);
    fichier = -1;
    memoire = QByteArray();
    total = 0;
    lecture = 0;
    enMemoire = false;
}
