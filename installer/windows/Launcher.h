#pragma once

// Starts the launcher's first window: the waiting window, which checks the
// components and opens the main window (or starts the components
// installer). The caller runs the event loop; the launcher ends when its
// last window closes, or when `finished` is called.

#include "Platform.h"

#include <functional>

namespace ControlKit {
class ControlRegistry;
}

namespace Installer {

class frmInicioDelPrograma;

// `finished` hears, from the event loop, the status the launcher ends with
// when it has nothing left to show: 0 when the components installer took
// over, 1 when the user was told why nothing could open. `platform` and
// `registry` must outlive the event loop.
frmInicioDelPrograma *openLauncher(Platform &platform, const ControlKit::ControlRegistry &registry,
                                   const std::function<void(int exitStatus)> &finished);

} // namespace Installer
