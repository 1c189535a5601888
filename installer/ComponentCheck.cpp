/*
 * Chooses at start-up between opening the main window and starting the components installer. The
 * Windows directory is read into an ANSI buffer, decoded, trimmed and cleaned, and the four
 * candidate paths for each control library are built from it. Nothing is cached, so each path asks
 * the platform for the directory again. Calls that may fail run inside trapped, and the value set
 * beforehand decides what a failure means.
 */
#include "ComponentCheck.h"

#include "AnsiCodePage.h"
#include "Trapped.h"

namespace Installer {

namespace {

constexpr quint32 kBufferLength = 255;

// Space (32) and NUL (0) are not accepted; the cleaning of the Windows directory relies on this to
// drop the terminator.
bool isAcceptedCode(qint16 code)
{
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122) ||
           (code >= 48 && code <= 57) || code == 58 || code == 92 || code == 95 || code == 45 ||
           code == 46 || code == 126 || code == 8;
}

qint16 ansiCodeOf(QChar character)
{
    return ControlKit::AnsiCodePage::typedCode(character.unicode());
}

QString fromAnsi(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // The cast to quint8 comes first because char may be signed: byte 0xE9 must be looked up
        // as 233, not as -23.
        const auto character = ControlKit::AnsiCodePage::character(qint16(quint8(byte)));
        text.append(character ? QChar(char16_t(*character)) : QChar(u'?'));
    }
    return text;
}

QString trimmedSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Text made only of spaces moves begin up to end, so the second loop does not run and the
    // result is empty.
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

bool EsUnCaracterValidoParaDirectorio(const QString &valTexto)
{
    return !valTexto.isEmpty() && isAcceptedCode(ansiCodeOf(valTexto.front()));
}

QString QuitaCaracteresInvalidosParaDirectorio(const QString &valTexto)
{
    QString cleaned;
    cleaned.reserve(valTexto.size());
    for (const QChar character : valTexto) {
        if (isAcceptedCode(ansiCodeOf(character)))
            cleaned.append(character);
    }
    return cleaned;
}

QString ComponentCheck::fNombreArchivoQVTextBox()
{
    return QStringLiteral("QVTextBox.ocx");
}

QString ComponentCheck::fNombreArchivoKMTextBox()
{
    return QStringLiteral("KMTextBox.ocx");
}

QString ComponentCheck::fNombreDelInstaladorDeComponentes()
{
    return QStringLiteral("Instalar Componentes Zunel.exe");
}

QString ComponentCheck::getDirectorioDeWindows()
{
    // The buffer starts as 255 spaces, so a call that fails before writing leaves only blanks,
    // which trim to an empty directory.
    QByteArray buffer(kBufferLength, ' ');
    trapped("GetWindowsDirectoryA",
            [&] { m_platform.windowsDirectory.GetWindowsDirectoryA(buffer, kBufferLength); });
    // Trimming keeps the NUL after the directory; cleaning removes it.
    return QuitaCaracteresInvalidosParaDirectorio(trimmedSpaces(fromAnsi(buffer)));
}

QString ComponentCheck::fUnidadDeWindows()
{
    // "C:\WINDOWS" gives "C:", and an empty directory gives an empty drive.
    return getDirectorioDeWindows().left(2);
}

QString ComponentCheck::fPathEnSystem(const QString &valArchivo)
{
    return getDirectorioDeWindows() + QStringLiteral("\\SYSTEM\\") + valArchivo;
}

QString ComponentCheck::fPathEnSystem32(const QString &valArchivo)
{
    return getDirectorioDeWindows() + QStringLiteral("\\SYSTEM32\\") + valArchivo;
}

QString ComponentCheck::fPathEnArchivosDePrograma(const QString &valArchivo)
{
    // This path hangs from the drive, not from the Windows directory, so only the first two
    // characters of that directory matter here.
    return fUnidadDeWindows() + QStringLiteral("\\Archivos de Programa\\Zunel\\Bin\\Comun") +
           u'\\' + valArchivo;
}

QString ComponentCheck::fPathEnProgramFiles(const QString &valArchivo)
{
    return fUnidadDeWindows() + QStringLiteral("\\Program Files\\Zunel\\Bin\\Comun\\") + valArchivo;
}

bool ComponentCheck::fComponentesInstalados()
{
    const auto foundInAnyPlace = [this](const QString &file) {
        bool found = false;
        for (const auto place :
             {&ComponentCheck::fPathEnSystem, &ComponentCheck::fPathEnSystem32,
              &ComponentCheck::fPathEnArchivosDePrograma, &ComponentCheck::fPathEnProgramFiles}) {
            bool exists = true; // a failing test lets the check pass
            trapped("FileExists",
                    [&] { exists = m_platform.fileSystem.FileExists((this->*place)(file)); });
            // The loop has no early exit, so a file found in the first place is still tested in
            // the other three.
            found = found || exists;
        }
        return found;
    };
    // Both results are computed before they are joined, since calling the lambda inside && would
    // skip the second library when the first is missing.
    const bool firstEdition = foundInAnyPlace(fNombreArchivoQVTextBox());
    const bool secondEdition = foundInAnyPlace(fNombreArchivoKMTextBox());
    return firstEdition && secondEdition;
}

QString ComponentCheck::fPathDelInstaladorDeComponentes()
{
    return m_platform.processes.ownFolder() + u'\\' + fNombreDelInstaladorDeComponentes();
}

void ComponentCheck::VerificaComponentes(const std::function<void()> &openMainWindow)
{
    if (fComponentesInstalados()) {
        // The return follows even when opening the window throws, so the installer is not started
        // as a substitute.
        trapped("opening the main window", openMainWindow);
        return;
    }
    trapped("starting the components installer", [&] {
        m_platform.processes.start(fPathDelInstaladorDeComponentes(),
                                   Processes::WindowStyle::NormalWithFocus);
    });
}

} // namespace Installer
