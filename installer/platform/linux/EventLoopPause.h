#pragma once

#include "Pause.h"

namespace Installer {

// Waits in a nested event loop, so the window keeps painting and answering.
class EventLoopPause : public Pause
{
public:
    void pause(double seconds) override;
};

} // namespace Installer
