// How the capture program's own controls and windows read to a screen
// reader: Qt knows nothing of what they do.
#pragma once

// Installs, once, the accessible interfaces of the program's own classes:
// - a window of the program is a window (or a dialog), named by its title
//   unless it has an accessible name;
// - a panel that shows a caption and reports clicks is a push button named by
//   its caption, which the press action clicks; another panel is a panel;
// - a picture with an accessible name is an image; one without is
//   decoration, passed over;
// - a label that shows the hand cursor is a link, which the press action
//   follows.
void installerAccessibilite();
