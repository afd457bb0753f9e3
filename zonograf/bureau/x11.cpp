#include "x11.h"

#include "plasma.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

xcb_connection_t* connexionX11() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

namespace {

xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nom)), nom), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

} // namespace

bool pointeurX11(int& x, int& y) {
    xcb_connection_t* c = connexionX11();
    if (!c)
        return false;
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, racine), nullptr);
    if (!r)
        return false;
    x = r->root_x;
    y = r->root_y;
    std::free(r);
    return true;
}

namespace {

// The window's own _NET_WM_STATE, with or without the two atoms.
void etatAvantAffichage(xcb_connection_t* c, xcb_window_t id, const xcb_atom_t (&hors)[2],
                        bool presente) {
    const xcb_atom_t etat = atome(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> atomes;
    auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, id, etat, XCB_ATOM_ATOM, 0, 1024),
                                     nullptr);
    if (r && r->format == 32 && r->type == XCB_ATOM_ATOM) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        atomes.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    for (const xcb_atom_t a : hors) {
        const auto place = std::find(atomes.begin(), atomes.end(), a);
        if (a == XCB_ATOM_NONE)
            continue;
        if (presente && place != atomes.end())
            atomes.erase(place);
        else if (!presente && place == atomes.end())
            atomes.push_back(a);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, etat, XCB_ATOM_ATOM, 32,
                        uint32_t(atomes.size()), atomes.data());
}

// A message about a window to the window manager, through the root window.
void messageAuGestionnaire(xcb_connection_t* c, xcb_window_t id, const char* type,
                           std::initializer_list<uint32_t> donnees) {
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = id;
    m.type = atome(c, type);
    std::copy(donnees.begin(), donnees.end(), m.data.data32);
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, racine,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
}

// A shown window's state is the window manager's: it is asked by a message
// (1: add, 0: remove; source 1: an application).
void etatDemande(xcb_connection_t* c, xcb_window_t id, bool ajouter, xcb_atom_t un,
                 xcb_atom_t deux) {
    messageAuGestionnaire(c, id, "_NET_WM_STATE", {ajouter ? 1u : 0u, un, deux, 1u});
}

} // namespace

void barreDesTaches(QWidget* fenetre, bool presente) {
    xcb_connection_t* c = connexionX11();
    if (!c) {
        barreDesTachesPlasma(fenetre, presente);
        return;
    }
    const auto id = xcb_window_t(fenetre->winId());
    const xcb_atom_t hors[2] = {atome(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                atome(c, "_NET_WM_STATE_SKIP_PAGER")};
    // A window not yet mapped says it itself; the window manager reads the
    // property when it maps it and ignores messages about it until then. Once
    // it manages the window, the property is its own and follows the message.
    etatAvantAffichage(c, id, hors, presente);
    etatDemande(c, id, !presente, hors[0], hors[1]);
    xcb_flush(c);
}

namespace {

// A window's property as text (UTF8_STRING or STRING).
QByteArray proprieteTexte(xcb_connection_t* c, xcb_window_t id, xcb_atom_t propriete) {
    auto* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, propriete, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    QByteArray texte;
    if (r && r->format == 8)
        texte = QByteArray(static_cast<const char*>(xcb_get_property_value(r)),
                           xcb_get_property_value_length(r));
    std::free(r);
    return texte;
}

// The running window manager's name, as it gives it (EWMH).
QByteArray nomDuGestionnaire(xcb_connection_t* c) {
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* r = xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, racine, atome(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    xcb_window_t verif = XCB_WINDOW_NONE;
    if (r && r->format == 32 && xcb_get_property_value_length(r) == 4)
        verif = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    std::free(r);
    return verif == XCB_WINDOW_NONE ? QByteArray()
                                    : proprieteTexte(c, verif, atome(c, "_NET_WM_NAME"));
}

} // namespace

void garderAuDessusX11(QWidget* fenetre) {
    xcb_connection_t* c = connexionX11();
    if (!c || nomDuGestionnaire(c) != "Xfwm4")
        return;
    const auto id = xcb_window_t(fenetre->winId());
    const xcb_atom_t plein = atome(c, "_NET_WM_STATE_FULLSCREEN");
    const xcb_atom_t dessus = atome(c, "_NET_WM_STATE_ABOVE");
    // Three messages: the window manager applies the states of one message
    // in an order of its own.
    etatDemande(c, id, false, plein, dessus);
    etatDemande(c, id, true, dessus, XCB_ATOM_NONE);
    etatDemande(c, id, true, plein, XCB_ATOM_NONE);
    xcb_flush(c);
}

namespace {

// The X server's time now: that of the notice of a property changed on a
// window of a connection of its own (Qt's connection reads its own
// notices). XCB_CURRENT_TIME when it cannot be read.
xcb_timestamp_t tempsDuServeur() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    xcb_timestamp_t temps = XCB_CURRENT_TIME;
    if (!xcb_connection_has_error(c)) {
        const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t w = xcb_generate_id(c);
        const uint32_t masque = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, 0, w, ecran->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &masque);
        xcb_change_property(c, XCB_PROP_MODE_APPEND, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(c);
        while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
            const bool notice = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            if (notice)
                temps = reinterpret_cast<xcb_property_notify_event_t*>(e)->time;
            std::free(e);
            if (notice)
                break;
        }
    }
    xcb_disconnect(c);
    return temps;
}

} // namespace

bool premierPlanX11(QWidget* fenetre) {
    xcb_connection_t* c = connexionX11();
    if (!c)
        return false;
    if (!fenetre->isVisible())
        return true;
    // Source 2, on the user's behalf (as a pager asks), at the time it is
    // asked: later than the window manager's last change of the focus.
    messageAuGestionnaire(c, xcb_window_t(fenetre->winId()), "_NET_ACTIVE_WINDOW",
                          {2u, tempsDuServeur(), XCB_WINDOW_NONE});
    xcb_flush(c);
    return true;
}

bool aLeClavierX11(QWidget* fenetre) {
    xcb_connection_t* c = connexionX11();
    if (!c)
        return false;
    auto* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool clavier = r && r->focus == xcb_window_t(fenetre->winId());
    std::free(r);
    return clavier;
}

void etatInitialNormal(QWidget* fenetre) {
    xcb_connection_t* c = connexionX11();
    if (!c)
        return;
    const auto id = xcb_window_t(fenetre->winId());
    // WM_HINTS: nine 32-bit fields, the flags first, the initial state third.
    constexpr uint32_t EtatIndique = 2, EtatNormal = 1;
    uint32_t indications[9] = {};
    auto* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
    if (r && r->format == 32)
        std::memcpy(indications, xcb_get_property_value(r),
                    std::min<std::size_t>(sizeof indications,
                                          std::size_t(xcb_get_property_value_length(r))));
    std::free(r);
    if ((indications[0] & EtatIndique) && indications[2] == EtatNormal)
        return;
    indications[0] |= EtatIndique;
    indications[2] = EtatNormal;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                        indications);
    xcb_flush(c);
}

bool zoneDeNotificationX11() {
    xcb_connection_t* c = connexionX11();
    if (!c)
        return false;
    const xcb_atom_t selection = atome(c, "_NET_SYSTEM_TRAY_S0");
    if (selection == XCB_ATOM_NONE)
        return false;
    auto* r = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool proprietaire = r && r->owner != XCB_WINDOW_NONE;
    std::free(r);
    return proprietaire;
}

namespace {

// Sees the X server's notices of a selection's new owner among the events
// that Qt reads, and lets them on to Qt.
class FiltreSelection : public QObject, public QAbstractNativeEventFilter {
public:
    FiltreSelection(QObject* contexte, uint8_t evenement, xcb_atom_t selection,
                    std::function<void()> rappel)
        : QObject(contexte), evenement(evenement), selection(selection), rappel(std::move(rappel)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FiltreSelection() override {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) == evenement &&
            reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(e)->selection == selection)
            // Out of Qt's reading of events.
            QMetaObject::invokeMethod(this, rappel, Qt::QueuedConnection);
        return false;
    }

private:
    uint8_t evenement;
    xcb_atom_t selection;
    std::function<void()> rappel;
};

} // namespace

void suivreZoneDeNotificationX11(QObject* contexte, std::function<void()> rappel) {
    xcb_connection_t* c = connexionX11();
    if (!c)
        return;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present)
        return;
    // A client says which version it speaks before it uses the extension.
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    const xcb_atom_t selection = atome(c, "_NET_SYSTEM_TRAY_S0");
    if (selection == XCB_ATOM_NONE)
        return;
    new FiltreSelection(contexte, uint8_t(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY),
                        selection, std::move(rappel));
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_xfixes_select_selection_input(c, racine, selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(c);
}
