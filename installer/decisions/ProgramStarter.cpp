#include "ProgramStarter.h"

#include "Trapped.h"

namespace Installer {

ProgramStarter::Start ProgramStarter::plan(const QString &program, Wording wording)
{
    Start start{nullptr, std::move(wording), QString()};
    trapped("planning the start", [&] { start.plan = m_platform.processes.plan(program); });
    // A plan that cannot be made keeps nobody from trying: the start then
    // fails as the system's refusal.
    const Processes::Readiness readiness =
        start.plan ? start.plan->readiness : Processes::Readiness::Ready;
    if (readiness != Processes::Readiness::Ready)
        start.problem =
            StartProblemTexts::notReady(start.wording.subject, readiness, start.wording.thenWhat);
    return start;
}

void ProgramStarter::start(const Start &start, Processes::WindowStyle style, Answered answered)
{
    const auto refused = [wording = start.wording](StartProblemTexts::Refuser refuser) {
        return StartProblemTexts::notStarted(wording.notStarted(refuser), wording.thenWhat);
    };
    // Wine answers from the event loop, maybe after this starter is gone.
    const std::weak_ptr<bool> alive = m_alive;
    const auto wineAnswered = [alive, refused, answered](const QString &refusal) {
        if (alive.expired())
            return;
        answered(refusal.isEmpty() ? QString() : refused(StartProblemTexts::Refuser::Wine));
    };
    if (!start.plan || !trapped("starting the program", [&] {
            m_platform.processes.start(*start.plan, style, wineAnswered);
        }))
        answered(refused(StartProblemTexts::Refuser::System));
}

} // namespace Installer
