/*
 * Turns a readiness value into two pieces of Spanish text: a clause saying why the program cannot
 * start, and advice that closes with the caller's own last step. Both public functions depend on
 * nothing but their arguments and switch over the same enumeration, so a new value needs a case in
 * each. Advice about missing Wine parts or DOSBox comes from a local helper that assembles shell
 * commands from one flag per piece.
 */
#include "StartProblemTexts.h"

#include "ProgramLocator.h"

namespace Installer::StartProblemTexts {

namespace {

using Readiness = Processes::Readiness;

// The commands that install the missing pieces on Debian and the
// distributions built on it.
QString debianCommands(bool wine32, bool dosBox)
{
    QString packages;
    QString commands;
    if (wine32) {
        // The i386 architecture has to be added and the package lists refreshed before apt can
        // find wine32:i386, so these lines precede the install command. Lines are separated by a
        // bare carriage return.
        commands += QStringLiteral("sudo dpkg --add-architecture i386\rsudo apt update\r");
        packages += QStringLiteral(" wine32:i386");
    }
    if (dosBox)
        packages += QStringLiteral(" dosbox");
    // Each package name brings its own leading space: with both flags set this gives "sudo apt
    // install wine32:i386 dosbox".
    commands += QStringLiteral("sudo apt install") + packages;
    // The added "n" makes the verb plural, "instalan", when two packages are named.
    return QStringLiteral("En Debian, Ubuntu y sus derivados se instala") +
           (wine32 && dosBox ? QStringLiteral("n") : QString()) +
           QStringLiteral(" con estas órdenes, en una terminal:\r\r") + commands +
           QStringLiteral("\r\r");
}

} // namespace

QString obstacle(Readiness readiness)
{
    switch (readiness) {
    case Readiness::Ready:
        return {};
    case Readiness::Missing:
        return QStringLiteral("no se encuentra.");
    case Readiness::NotAProgram:
        return QStringLiteral("no es un programa que este equipo pueda ejecutar.");
    case Readiness::WineMissing:
        return QStringLiteral("es un programa de Windows y Wine no está instalado.");
    case Readiness::WineCannotRunIt:
        return QStringLiteral("es un programa de Windows y el Wine de este equipo no puede "
                              "ejecutarlo.");
    case Readiness::Needs32BitWine:
        return QStringLiteral("es un programa de Windows de 32 bits (o de 16) y en este equipo "
                              "falta el soporte de 32 bits de Wine.");
    case Readiness::NeedsDosBox:
        return QStringLiteral("es un programa de DOS, que Wine ejecuta con DOSBox, y DOSBox no "
                              "está instalado.");
    case Readiness::Needs32BitWineForDos:
        return QStringLiteral("es un programa de DOS, que Wine ejecuta con DOSBox, y en este "
                              "equipo falta el soporte de 32 bits de Wine.");
    case Readiness::Needs32BitWineAndDosBox:
        return QStringLiteral("es un programa de DOS, que Wine ejecuta con DOSBox, y en este "
                              "equipo faltan DOSBox y el soporte de 32 bits de Wine.");
    }
    // Reached only by a value outside the enumeration. Without a default label, the compiler can
    // warn about a case left out.
    return {};
}

QString remedy(Readiness readiness, const QString &thenWhat)
{
    // The last step lands in mid-sentence and gets its full stop here, so callers pass it in lower
    // case and without one.
    const QString disc =
        QStringLiteral("Compruebe que el CD de ") + ProgramLocator::fNombreInformaticaZunel() +
        QStringLiteral(" está en la unidad y se lee bien, y ") + thenWhat + QStringLiteral(".");
    switch (readiness) {
    case Readiness::Ready:
        return {};
    case Readiness::Missing:
    case Readiness::NotAProgram:
        return disc;
    case Readiness::WineMissing:
        return QStringLiteral("Instale Wine, ejecute winecfg una vez y ") + thenWhat +
               QStringLiteral(".");
    case Readiness::WineCannotRunIt:
        return QStringLiteral("Compruebe que Wine funciona (por ejemplo, ejecute winecfg) y ") +
               thenWhat + QStringLiteral(".");
    case Readiness::Needs32BitWine:
    case Readiness::Needs32BitWineForDos:
    case Readiness::NeedsDosBox:
    case Readiness::Needs32BitWineAndDosBox:
        // NeedsDosBox alone leaves out the Wine part, giving (false, true);
        // Needs32BitWineAndDosBox gives (true, true), and the other two give (true, false).
        return debianCommands(readiness != Readiness::NeedsDosBox,
                              readiness == Readiness::NeedsDosBox ||
                                  readiness == Readiness::Needs32BitWineAndDosBox) +
               QStringLiteral("Después ") + thenWhat + QStringLiteral(".");
    }
    return {};
}

} // namespace Installer::StartProblemTexts
