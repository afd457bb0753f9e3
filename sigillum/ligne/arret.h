// How a windowless command stops on a failure found deep in its reading or
// writing: the exit status and the French message, carried up to the one
// place that reports them.
#pragma once

#include <QString>

struct Arret {
    int statut;
    QString message;
};
