#include "memoire.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdlib> // defines __GLIBC__ with the C library's own headers

#ifdef __GLIBC__
#include <malloc.h>
#endif

void grandsBlocsHorsDuTas() {
#ifdef __GLIBC__
    // A threshold set once stays: glibc no longer raises it to the size of
    // the largest block freed, which would put the next screen's image in an
    // arena (and a thread's arena is never trimmed at its top).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

void rendreMemoireLibre() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

namespace {

// QWidget::destroy(), which lets the platform window and its backing store
// go, is protected; a pointer to it formed through a class of our own
// reaches it (QWindow::destroy() would keep the backing store).
struct AccesFenetre : QWidget {
    static void detruire(QWidget* fenetre) {
        void (QWidget::*detruireFenetre)(bool, bool) = &AccesFenetre::destroy;
        (fenetre->*detruireFenetre)(true, true);
    }
};

class Liberation : public QObject {
public:
    Liberation(QWidget* fenetre, std::function<bool()> quand)
        : QObject(fenetre), quand(std::move(quand)) {}

    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            QPointer<QWidget> fenetre = static_cast<QWidget*>(objet);
            QTimer::singleShot(0, this, [this, fenetre] {
                if (!fenetre || fenetre->isVisible() || (quand && !quand()))
                    return;
                if (fenetre->testAttribute(Qt::WA_WState_Created))
                    AccesFenetre::detruire(fenetre);
                rendreMemoireLibre();
            });
        }
        return false;
    }

private:
    std::function<bool()> quand;
};

} // namespace

void libererAuMasquage(QWidget* fenetre, std::function<bool()> quand) {
    fenetre->installEventFilter(new Liberation(fenetre, std::move(quand)));
}
