// The main window's gauge, and the observer that shows a cipher run's
// progress on it.
#pragma once

#include "cipher.h"

#include <QProgressBar>
#include <functional>

class TForm1;

// A bar from 0 to 100, navy on white in a single black border, with its
// percentage in the middle: black over the empty part, white over the bar.
class BarreJauge : public QProgressBar {
    Q_OBJECT
public:
    explicit BarreJauge(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The width of the filled part of a gauge of the given inner width.
int largeurRemplie(int largeur, int valeur, int minimum, int maximum);

class JaugeProgression : public cipher::Observateur {
public:
    enum class Mode {
        Cryptage,  // before step i of n: i × 100 div n
        Decryptage // before triplet i of n: (i − 1) × 100 div n
    };
    JaugeProgression(TForm1& fenetre, Mode mode, std::function<void()> surEntete = {});

    void progression(std::size_t i, std::size_t n) override;
    void entetevalide() override;

private:
    TForm1& fenetre;
    Mode mode;
    std::function<void()> surEntete;
};
