#pragma once

// Part of libcontrolkit (namespace ControlKit).

// Qt's own Spanish translations (qtbase_es, Debian package
// qt6-translations-l10n), so that Qt's dialogs, buttons and menus speak
// Spanish like the controls' texts. Every program that hosts the controls
// installs them once, after creating its application object.

#include "controlkit_export.h"

class QCoreApplication;

namespace ControlKit {

/// Installs qtbase_es from Qt's translations folder into `application`.
/// False, with a warning in the log (zunel.controls), when it cannot be loaded:
/// Qt's texts then stay in English and nothing else changes.
CONTROLKIT_EXPORT bool installQtSpanishTranslation(QCoreApplication &application);

} // namespace ControlKit
