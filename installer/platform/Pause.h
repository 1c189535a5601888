#pragma once

namespace Installer {

// Waits the given seconds while the user interface keeps processing events.
class Pause
{
public:
    virtual ~Pause() = default;
    virtual void pause(double seconds) = 0;
};

} // namespace Installer
