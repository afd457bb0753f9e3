// Shows a cipher run's progress on the main window's gauge, repainting it at
// once each time the whole percentage changes.
#pragma once

#include "cipher.h"

#include <functional>

class QProgressBar;

class JaugeProgression : public cipher::Observateur {
public:
    enum class Mode {
        Cryptage,  // before step i of n: i × 100 div n
        Decryptage // before triplet i of n: (i − 1) × 100 div n
    };
    JaugeProgression(QProgressBar* jauge, Mode mode, std::function<void()> surEntete = {});

    void progression(std::size_t i, std::size_t n) override;
    void entetevalide() override;

private:
    void montrer(int valeur);

    QProgressBar* jauge;
    Mode mode;
    std::function<void()> surEntete;
};
