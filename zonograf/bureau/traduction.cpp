#include "traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace {

// Texts of Qt 6 that its French translation does not have: the names of the
// file dialog's "Type" column (Qt 6 moved them to a context of their own)
// and the descriptions of the command line's help options.
class TraductionsManquantes : public QTranslator {
public:
    QString translate(const char* contexte, const char* texte, const char*, int) const override {
        struct Texte {
            const char *contexte, *anglais, *francais;
        };
        static const Texte textes[] = {
            {"QAbstractFileIconProvider", "Folder", "Dossier"},
            {"QAbstractFileIconProvider", "Drive", "Lecteur"},
            {"QAbstractFileIconProvider", "File", "Fichier"},
            {"QAbstractFileIconProvider", "Shortcut", "Raccourci"},
            {"QAbstractFileIconProvider", "Unknown", "Inconnu"},
            {"QCommandLineParser", "Displays help on commandline options.", "Afficher cette aide."},
            {"QCommandLineParser", "Displays help including Qt specific options.",
             "Afficher cette aide."},
        };
        for (const Texte& t : textes)
            if (qstrcmp(contexte, t.contexte) == 0 && qstrcmp(texte, t.anglais) == 0)
                return QString::fromUtf8(t.francais);
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

void traduireQt() {
    // The translators of an application live as long as it: a program makes a
    // core application for its command line, then the one of its windows.
    static QPointer<QCoreApplication> traduite; // null once it is gone
    static std::unique_ptr<QTranslator> qt, complements;
    if (traduite == QCoreApplication::instance())
        return;
    traduite = QCoreApplication::instance();
    qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt.get());
    // Installed last, asked first.
    complements = std::make_unique<TraductionsManquantes>();
    QCoreApplication::installTranslator(complements.get());
}
