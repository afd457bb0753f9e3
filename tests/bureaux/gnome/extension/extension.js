// Test desktops only: the shell's unsafe mode, so that the harness may ask it
// where windows and dialogs are (org.gnome.Shell.Eval). Never for a user's
// session.
/* exported init */
class Extension {
    enable() {
        global.context.unsafe_mode = true;
    }

    disable() {
        global.context.unsafe_mode = false;
    }
}

function init() {
    return new Extension();
}
