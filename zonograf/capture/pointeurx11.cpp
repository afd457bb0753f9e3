#include "pointeurx11.h"

#include "x11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QMouseEvent>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <deque>

namespace {

enum class Genre { Appui, Mouvement, Relache };

struct Note {
    Genre genre;
    quint32 temps;
    QPoint racine;
};

// The XInput extension's major opcode: Qt reads the pointer through it
// (XInput 2), its events coming as generic events of that extension.
// xcb keeps the reply: only the first call asks the server.
int opcodeXInput(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* r = xcb_get_extension_data(c, &xcb_input_id);
    return r && r->present ? r->major_opcode : -1;
}

int entier(xcb_input_fp1616_t v) {
    return int(v >> 16);
}

class Notes : public QAbstractNativeEventFilter {
public:
    explicit Notes(int xinput) : xinput(xinput) {}

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        switch (e->response_type & 0x7f) {
        case XCB_GE_GENERIC:
            noterXInput(reinterpret_cast<const xcb_ge_generic_event_t*>(e));
            break;
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY: {
            // Core events (a server without XInput 2): the same fields in
            // the three kinds.
            const auto* b = reinterpret_cast<const xcb_button_press_event_t*>(e);
            const Genre g = (e->response_type & 0x7f) == XCB_BUTTON_PRESS     ? Genre::Appui
                            : (e->response_type & 0x7f) == XCB_BUTTON_RELEASE ? Genre::Relache
                                                                              : Genre::Mouvement;
            noter({g, b->time, QPoint(b->root_x, b->root_y)});
            break;
        }
        default:
            break;
        }
        return false;
    }

    std::deque<Note> notes;

private:
    void noterXInput(const xcb_ge_generic_event_t* e) {
        if (e->extension != xinput)
            return;
        Genre g;
        switch (e->event_type) {
        case XCB_INPUT_BUTTON_PRESS:
            g = Genre::Appui;
            break;
        case XCB_INPUT_BUTTON_RELEASE:
            g = Genre::Relache;
            break;
        case XCB_INPUT_MOTION:
            g = Genre::Mouvement;
            break;
        default:
            return;
        }
        const auto* d = reinterpret_cast<const xcb_input_button_press_event_t*>(e);
        // The master pointer's events alone (a physical device's come too,
        // the same a second time): a master's event names its source.
        if (d->deviceid == d->sourceid)
            return;
        noter({g, d->time, QPoint(entier(d->root_x), entier(d->root_y))});
    }

    void noter(const Note& n) {
        notes.push_back(n);
        // Qt handles the events it reads before the next ones come: a few
        // suffice; older ones are never asked for.
        while (notes.size() > 64)
            notes.pop_front();
    }

    int xinput;
};

Notes*& notes() {
    static Notes* n = nullptr;
    return n;
}

} // namespace

void suivrePointeurX11(bool suivre) {
    Notes*& n = notes();
    if (!suivre) {
        if (n)
            QCoreApplication::instance()->removeNativeEventFilter(n);
        delete n;
        n = nullptr;
        return;
    }
    xcb_connection_t* c = connexionX11();
    if (n || !c)
        return;
    n = new Notes(opcodeXInput(c));
    QCoreApplication::instance()->installNativeEventFilter(n);
}

std::optional<QPoint> positionX11(const QMouseEvent& event,
                                  const std::function<bool(const QPoint&)>& convient) {
    Notes* n = notes();
    if (!n)
        return std::nullopt;
    Genre g;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        g = Genre::Appui;
        break;
    case QEvent::MouseButtonRelease:
        g = Genre::Relache;
        break;
    case QEvent::MouseMove:
        g = Genre::Mouvement;
        break;
    default:
        return std::nullopt;
    }
    const auto temps = quint32(event.timestamp());
    for (auto it = n->notes.begin(); it != n->notes.end(); ++it) {
        if (it->genre != g || it->temps != temps || !convient(it->racine))
            continue;
        const QPoint p = it->racine;
        // Qt takes the events in order: those before this one are past.
        n->notes.erase(n->notes.begin(), it + 1);
        return p;
    }
    return std::nullopt;
}
