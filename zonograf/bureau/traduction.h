// Qt's own texts in French: its translation, and the few texts that
// translation leaves in English.
#pragma once

// Installs them in the running application (once for each application).
void traduireQt();
