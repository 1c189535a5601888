#include "StartProblemTexts.h"

#include "ProgramLocator.h"

namespace Installer::StartProblemTexts {

namespace {

using Readiness = Processes::Readiness;

// The commands that install a missing piece on Debian and the
// distributions built on it.
QString debianCommands(Readiness readiness)
{
    const QString commands =
        readiness == Readiness::NeedsDosBox
            ? QStringLiteral("sudo apt install dosbox")
            : QStringLiteral("sudo dpkg --add-architecture i386\rsudo apt update\r"
                             "sudo apt install wine32:i386");
    return QStringLiteral("En Debian, Ubuntu y sus derivados se instala con estas órdenes, en "
                          "una terminal:\r\r") +
           commands + QStringLiteral("\r\r");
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
    case Readiness::Needs16BitWine:
        return QStringLiteral("es un programa de Windows de 16 bits, y el Wine de este equipo, "
                              "que ejecuta los de 32 bits en modo WoW64, no ejecuta los de 16 "
                              "bits.");
    case Readiness::NeedsDosBox:
        return QStringLiteral("es un programa de DOS, que se ejecuta con DOSBox, y DOSBox no "
                              "está instalado.");
    case Readiness::DosBoxCannotReachIt:
        return QStringLiteral("es un programa de DOS que DOSBox no puede abrir: en DOS su nombre "
                              "o el de una de sus carpetas se confunde con el de otro archivo, o "
                              "la ruta es más larga de lo que DOS admite.");
    }
    return {};
}

QString remedy(Readiness readiness, const QString &thenWhat)
{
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
    case Readiness::NeedsDosBox:
        return debianCommands(readiness) + QStringLiteral("Después ") + thenWhat +
               QStringLiteral(".");
    case Readiness::Needs16BitWine:
        return QStringLiteral("Los ejecuta un Wine con su propia parte de 32 bits. ") +
               debianCommands(readiness) + QStringLiteral("Después ") + thenWhat +
               QStringLiteral(".");
    case Readiness::DosBoxCannotReachIt:
        return QStringLiteral("Copie la carpeta del programa en una carpeta de nombre corto, "
                              "como C:\\ZUNEL, y ejecútelo desde allí con DOSBox.");
    }
    return {};
}

QString notReady(const QString &subject, Readiness readiness, const QString &thenWhat)
{
    return subject + QStringLiteral(", ") + obstacle(readiness) + QStringLiteral("\r\r") +
           remedy(readiness, thenWhat);
}

QString because(Refuser refuser)
{
    return refuser == Refuser::Wine ? QStringLiteral(", porque Wine no pudo ejecutarlo.")
                                    : QStringLiteral(", porque el sistema no pudo ejecutarlo.");
}

QString notStarted(const QString &sentence, const QString &thenWhat)
{
    // A file that would not start is taken for a disc that reads badly.
    return sentence + QStringLiteral("\r\r") + remedy(Readiness::NotAProgram, thenWhat);
}

} // namespace Installer::StartProblemTexts
