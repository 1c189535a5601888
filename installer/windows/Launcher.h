#pragma once

// Starts the launcher's first window: the waiting window, which checks the
// components and opens the main window (or starts the components
// installer). The caller runs the event loop; the launcher ends when its
// last window closes.

#include "Platform.h"

namespace ControlKit {
class ControlRegistry;
}

namespace Installer {

class frmInicioDelPrograma;

// `platform` and `registry` must outlive the event loop.
frmInicioDelPrograma *openLauncher(Platform &platform, const ControlKit::ControlRegistry &registry);

} // namespace Installer
