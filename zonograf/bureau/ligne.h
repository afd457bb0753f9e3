// The program's command line: --capture, --help, --version. It is read before
// any window exists, with Qt's own texts in French, so that help, version and
// errors work without a display.
#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

struct Ligne {
    // A capture asked for at once.
    bool capture = false;
    // The program ends here with this status (help, version, error).
    std::optional<int> fin;
};

// The arguments (the program's name first) read by the running application:
// help and version on `sortie`, errors on `erreurs` (status 2).
Ligne analyserLigne(const QStringList& arguments, QTextStream& sortie, QTextStream& erreurs);

// The command line read in a core application of its own, on the standard
// output and error; that application is gone when it returns.
Ligne lireLigne(int argc, char* argv[]);

// The application's name and version.
void nommerApplication();
