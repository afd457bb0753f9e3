// How the editor's windows read to a screen reader, where Qt's own
// accessible interfaces do not say it.
#pragma once

// Installs, once, the program's accessible interfaces: a bare frame that only
// draws a bevel around other controls is a panel, not a window frame.
void installerAccessibilite();
