#include "InstallerLog.h"

Q_LOGGING_CATEGORY(lcInstaller, "zunel.installer")
