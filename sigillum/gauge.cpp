#include "gauge.h"

#include <QProgressBar>

JaugeProgression::JaugeProgression(QProgressBar* jauge, Mode mode, std::function<void()> surEntete)
    : jauge(jauge), mode(mode), surEntete(std::move(surEntete)) {}

void JaugeProgression::progression(std::size_t i, std::size_t n) {
    const std::size_t pas = mode == Mode::Cryptage ? i : i - 1;
    montrer(static_cast<int>(pas * 100 / n));
}

void JaugeProgression::entetevalide() {
    if (surEntete)
        surEntete();
}

void JaugeProgression::montrer(int valeur) {
    if (valeur == jauge->value())
        return;
    jauge->setValue(valeur);
    jauge->repaint();
}
