// The notification-area icon. It goes into the notification area as soon as
// the desktop has one: a program started before its panel, or kept running
// while the panel is restarted, gets its icon when the panel comes. The
// desktop is asked again only when it says that something changed (the X
// tray's selection changing owner, the bus's tray watcher coming, going, or
// its hosts registering): idle, the program sleeps.
#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

class QMenu;

// Whether the desktop has a notification area now.
bool zoneDeNotification();

// Whether the notification area shows the menu an icon offers on a right
// click, instead of passing the click on to the program. An X notification
// area (`parLeBus` false) passes every click to the icon's own window. Of
// the hosts of StatusNotifierItems on the session bus, those of the desktops
// named in `bureaux` (XDG_CURRENT_DESKTOP: names separated by colons) KDE
// Plasma and sway call the item's ContextMenu when it offers no menu; the
// others (XFCE's panel among them) show a menu of their own and call
// nothing.
bool hoteMontreLesMenus(bool parLeBus, const QString& bureaux);

class IconeNotification : public QObject {
    Q_OBJECT
public:
    IconeNotification(const QIcon& image, const QString& bulle, QObject* parent,
                      std::function<bool()> sonde = zoneDeNotification);

    // The icon wanted in the notification area (it shows as soon as there is
    // one), or not.
    void show();
    void hide();
    bool isVisible() const { return fVoulue; }
    QString toolTip() const { return fBulle; }
    // The icon is in a notification area: a way back to the program.
    bool presente() const { return fVoulue && fZone; }
    // Asks the desktop again (done on each of its notices).
    void verifier();
    // Another way to ask (tests), asked at once.
    void remplacerSonde(std::function<bool()> sonde);
    // The menu the icon offers where the notification area shows menus
    // rather than passing the right click on (hoteMontreLesMenus); elsewhere
    // the right click comes as activated(Context). To be given before the
    // icon is shown; it stays the caller's.
    void setContextMenu(QMenu* menu) { fMenu = menu; }

signals:
    void activated(QSystemTrayIcon::ActivationReason raison);
    // The notification area came (true) or went (false).
    void zoneChangee(bool presente);

private:
    void installer();

    QIcon fImage;
    QString fBulle;
    std::function<bool()> fSonde;
    bool fVoulue = false;
    bool fZone = false;
    QMenu* fMenu = nullptr;
    // Made once there is a notification area: on Wayland Qt decides for the
    // whole run, when an icon is first made, whether it has one.
    QSystemTrayIcon* fIcone = nullptr;
};
