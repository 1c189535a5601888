#include "InstallerLog.h"

// Quiet unless asked for: QT_LOGGING_RULES="zunel.installer.debug=true".
namespace Installer {

Q_LOGGING_CATEGORY(lcInstaller, "zunel.installer", QtInfoMsg)

} // namespace Installer
