#pragma once

// What a click on a side-bar tool decides, without any window: look for the
// program's setup folder on the CD-ROM drives and the first EXE in it, or
// ask the user and open the program's download page. The main window holds
// one locator and shows what it decides.

#include "Platform.h"

#include <QString>

#include <functional>
#include <memory>

namespace Installer {

class ProgramLocator
{
public:
    // `askQuestion` shows the question with the given message, modally; its
    // buttons answer through SetInstalarDesdeElCD and SetHacerDownload.
    ProgramLocator(Platform &platform, std::function<void(const QString &message)> askQuestion);

    static QString fNombreInformaticaZunel();
    static QString fTituloDeMensajes(); // "InstZunel"
    // The boolean's text form, as fBuscaElPrimerArchivoEjecutableEnElPath answers.
    static QString fTextoDeBooleano(bool value);

    void setNombreDeLaHerramienta(const QString &key) { m_nombreDeLaHerramienta = key; }
    QString NombreDeLaHerramienta() const { return m_nombreDeLaHerramienta; }
    QString CarpetaEnElCD() const { return m_carpetaEnElCD; }
    QString ArchivoDeInstalacion() const { return m_archivoDeInstalacion; }
    bool InstalarDesdeElCD() const { return m_instalarDesdeElCD; }
    bool HacerDownload() const { return m_hacerDownload; }
    void SetInstalarDesdeElCD(bool value) { m_instalarDesdeElCD = value; }
    void SetHacerDownload(bool value) { m_hacerDownload = value; }

    // True when a ready CD-ROM drive holds the tool's CD folder; the first
    // one wins and its folder goes to CarpetaEnElCD. A query that fails
    // passes its drive over.
    bool fBuscaElCD(bool valMostrarMensaje);
    // Looks for the first file of the folder, in listing order, whose name
    // ends in "EXE" (any case); stores its name in valArchivo. Answers
    // "True" or "False". A listing that fails finds nothing.
    QString fBuscaElPrimerArchivoEjecutableEnElPath(QString &valArchivo, const QString &valCarpeta,
                                                    bool valMostrarMensaje);
    // True when a setup program was found on a CD, with CarpetaEnElCD and
    // ArchivoDeInstalacion filled.
    bool fUbicaElInstalador();
    bool fPreguntaQueHacer();
    QString fMensajeDePregunta() const;
    void DescargarPrograma(const QString &key);
    static void LaunchIE(const QString &valDireccion, WebBrowser &valNavegador);

    // CarpetaEnElCD, a backslash and ArchivoDeInstalacion.
    QString fProgramaDeInstalacion() const;
    // False, after telling the user what is missing, when this machine
    // cannot run the setup program: nobody is made to wait for a start
    // that cannot happen.
    bool fPuedeIniciarLaInstalacion();
    // Starts the setup program; should Wine refuse it, the user is told
    // once Wine has answered.
    void IniciaLaInstalacion();

private:
    void showMessage(const QString &text);

    Platform &m_platform;
    std::function<void(const QString &)> m_askQuestion;
    QString m_nombreDeLaHerramienta;
    QString m_carpetaEnElCD;
    QString m_archivoDeInstalacion;
    bool m_instalarDesdeElCD = false;
    bool m_hacerDownload = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Installer
