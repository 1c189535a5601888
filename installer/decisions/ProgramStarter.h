#pragma once

// Starts a program for the user: the components installer and the setup
// programs alike. A start is planned once, before anyone is made to wait for
// it, and that plan is what starts; what kept it from happening, or from
// going through, is said in the words of StartProblemTexts.

#include "Platform.h"
#include "StartProblemTexts.h"

#include <QString>

#include <functional>
#include <memory>

namespace Installer {

class ProgramStarter
{
public:
    // How the user's messages name the program.
    struct Wording
    {
        QString subject; // the program and its path, before what stands in its way
        // The sentence saying it did not start, given who turned it down.
        std::function<QString(StartProblemTexts::Refuser)> notStarted;
        QString thenWhat; // the remedy's last step
    };
    // One start, planned: it can happen when `problem` is empty, else
    // `problem` is what the user is told instead.
    struct Start
    {
        std::shared_ptr<const Processes::Plan> plan;
        Wording wording;
        QString problem;
    };
    // Hears once how a start went: an empty text when the program started,
    // else what the user is to be told. At once when the system refuses the
    // start, later, from the event loop, when Wine does.
    using Answered = std::function<void(const QString &problem)>;

    explicit ProgramStarter(Platform &platform) : m_platform(platform) {}

    Start plan(const QString &program, Wording wording);
    // Starts a Start whose problem is empty; nothing is heard once this
    // starter is gone.
    void start(const Start &start, Processes::WindowStyle style, Answered answered);

private:
    Platform &m_platform;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Installer
