#pragma once

// The launcher's log: failures it traps and goes past, silent for the user,
// visible with QT_LOGGING_RULES="zunel.installer.debug=true".

#include <QLoggingCategory>

namespace Installer {

Q_DECLARE_LOGGING_CATEGORY(lcInstaller)

} // namespace Installer
