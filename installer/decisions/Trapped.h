#pragma once

// "Errors trapped and resumed": runs one step, and when it throws, logs why
// to the zunel.installer category and goes on. Gives whether the step ran
// through.

#include "InstallerLog.h"

#include <exception>

namespace Installer {

template <typename Step>
bool trapped(const char *step, Step &&run)
{
    try {
        run();
        return true;
    } catch (const std::exception &error) {
        qCDebug(lcInstaller, "%s failed: %s", step, error.what());
    } catch (...) {
        qCDebug(lcInstaller, "%s failed", step);
    }
    return false;
}

} // namespace Installer
