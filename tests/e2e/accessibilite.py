#!/usr/bin/python3
"""Reads a running program's accessibility tree through AT-SPI, as a screen
reader does:

  accessibilite.py arbre PID      every object shown, a line each:
                                  depth|role|name|actions
  accessibilite.py anonymes PID   the controls shown without a name
  accessibilite.py focus PID      role|name of the object that has the focus
  accessibilite.py presser PID ROLE NAME
                                  runs the first action of the object shown
                                  with that role and name

The program must have been started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on
a session bus where the accessibility bus runs. Ends with 2 when the program
is not in the tree, 3 when no object matches.
"""
import sys

import pyatspi


def application(pid):
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        app = bureau.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def montre(objet):
    # Hidden windows and controls stay in Qt's tree: a screen reader only
    # reaches those shown.
    etats = objet.getState()
    return etats.contains(pyatspi.STATE_SHOWING) or objet.getRole() == pyatspi.ROLE_APPLICATION


def actions(objet):
    try:
        a = objet.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def parcourir(objet, profondeur=0):
    if objet is None or not montre(objet):
        return
    yield profondeur, objet
    for i in range(objet.childCount):
        yield from parcourir(objet.getChildAtIndex(i), profondeur + 1)


# Roles that a screen reader announces by their name: without one the user
# hears only "push button" or "text".
NOMMES = {"push button", "toggle button", "check box", "radio button", "text",
          "password text", "entry", "spin button", "combo box", "image", "progress bar",
          "menu item", "link", "frame", "dialog", "window", "page tab", "slider"}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    commande, pid = sys.argv[1], int(sys.argv[2])
    app = application(pid)
    if app is None:
        print("no application of process %d on the accessibility bus" % pid, file=sys.stderr)
        return 2
    if commande == "arbre":
        for profondeur, objet in parcourir(app):
            print("%d|%s|%s|%s" % (profondeur, objet.getRoleName(), objet.name,
                                   ",".join(actions(objet))))
        return 0
    if commande == "anonymes":
        for profondeur, objet in parcourir(app):
            if objet.getRoleName() in NOMMES and not objet.name.strip():
                parent = objet.parent
                print("%d|%s|(in %s %r)" % (profondeur, objet.getRoleName(),
                                            parent.getRoleName() if parent else "-",
                                            parent.name if parent else ""))
        return 0
    if commande == "focus":
        for _, objet in parcourir(app):
            if objet.getState().contains(pyatspi.STATE_FOCUSED):
                print("%s|%s" % (objet.getRoleName(), objet.name))
                return 0
        return 3
    if commande == "presser":
        role, nom = sys.argv[3], sys.argv[4]
        for _, objet in parcourir(app):
            if objet.getRoleName() == role and objet.name == nom:
                objet.queryAction().doAction(0)
                return 0
        print("no %s named %r" % (role, nom), file=sys.stderr)
        return 3
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
