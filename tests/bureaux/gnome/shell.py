#!/usr/bin/python3
"""What the test harness asks of gnome-shell and mutter, on the session bus.

    shell.py photo OUT.png          the whole desktop, device pixels, no pointer
                                    (OUT in a folder gnome-shell sees)
    shell.py fenetres               "x y width height title" a shown window
                                    (its frame, desktop logical coordinates)
    shell.py ecrans                 "name x y width height scale" a monitor
                                    (logical coordinates)
    shell.py bouton LABEL           "x y": the middle of the button of that label
                                    in the shell's own dialog (a portal's
                                    question), when one is shown
    shell.py eval JS                the shell's answer to a JavaScript expression

The windows and dialogs are read through org.gnome.Shell.Eval, which the
harness's extension opens (unsafe mode). The screenshot needs no extension:
gnome-shell 43 takes screenshots for a few bus names, among them the media
keys' daemon, which this process takes (none runs on the test desktop).
"""
import json
import os
import sys

import dbus

bus = dbus.SessionBus()


def shell_eval(code):
    shell = dbus.Interface(bus.get_object("org.gnome.Shell", "/org/gnome/Shell"),
                           "org.gnome.Shell")
    ok, resultat = shell.Eval(code)
    if not ok:
        sys.exit("gnome-shell: " + str(resultat))
    return json.loads(resultat) if resultat else None


def photo(sortie):
    nom = "org.gnome.SettingsDaemon.MediaKeys"
    if bus.request_name(nom, dbus.bus.NAME_FLAG_DO_NOT_QUEUE) not in (1, 4):
        sys.exit("cannot own " + nom)
    ecran = dbus.Interface(bus.get_object("org.gnome.Shell.Screenshot",
                                          "/org/gnome/Shell/Screenshot"),
                           "org.gnome.Shell.Screenshot")
    ok, _ = ecran.Screenshot(False, False, os.path.abspath(sortie))
    if not ok:
        sys.exit("gnome-shell took no screenshot")


FENETRES = """
(function () {
    const Meta = imports.gi.Meta;
    return global.get_window_actors().map(a => a.meta_window)
    .filter(w => !w.is_override_redirect() && !w.minimized && w.showing_on_its_workspace() &&
                 w.get_window_type() !== Meta.WindowType.DESKTOP)
    .map(w => [w.get_frame_rect(), w.get_title() || ''])
    .filter(([r]) => r.width > 0 && r.height > 0)
    .map(([r, titre]) => [r.x, r.y, r.width, r.height, titre].join(' '));
})()
"""

BOUTON = """
(function (texte) {
    const St = imports.gi.St;
    const trouver = acteur => {
        if (acteur instanceof St.Button && acteur.visible && acteur.mapped &&
            (acteur.label || '').replace(/_/g, '') === texte)
            return acteur;
        for (const c of acteur.get_children()) {
            const b = trouver(c);
            if (b)
                return b;
        }
        return null;
    };
    const b = trouver(Main.layoutManager.modalDialogGroup);
    if (!b)
        return null;
    const [x, y] = b.get_transformed_position();
    const [w, h] = b.get_transformed_size();
    return [Math.round(x + w / 2), Math.round(y + h / 2)];
})(%s)
"""


def ecrans():
    dc = dbus.Interface(bus.get_object("org.gnome.Mutter.DisplayConfig",
                                       "/org/gnome/Mutter/DisplayConfig"),
                        "org.gnome.Mutter.DisplayConfig")
    _, physiques, logiques, _ = dc.GetCurrentState()
    for lm in logiques:
        x, y, echelle = int(lm[0]), int(lm[1]), float(lm[2])
        connecteur = str(lm[5][0][0])
        for m in physiques:
            if str(m[0][0]) != connecteur:
                continue
            for mode in m[1]:
                if mode[6].get("is-current"):
                    w, h = int(mode[1]), int(mode[2])
                    if int(lm[3]) % 2:
                        w, h = h, w
                    print(connecteur, x, y, round(w / echelle), round(h / echelle),
                          "%g" % echelle)


def main():
    commande = sys.argv[1] if len(sys.argv) > 1 else ""
    if commande == "photo" and len(sys.argv) == 3:
        photo(sys.argv[2])
    elif commande == "fenetres":
        for ligne in shell_eval(FENETRES):
            print(ligne)
    elif commande == "ecrans":
        ecrans()
    elif commande == "bouton" and len(sys.argv) == 3:
        place = shell_eval(BOUTON % json.dumps(sys.argv[2]))
        if not place:
            sys.exit(1)
        print(*place)
    elif commande == "eval" and len(sys.argv) == 3:
        print(json.dumps(shell_eval(sys.argv[2])))
    else:
        sys.exit(__doc__)


main()
