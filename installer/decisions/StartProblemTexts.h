#pragma once

// The Spanish words for what keeps a setup program from starting, shared by
// the side bar's setups and the components installer so both say the same.
// Each message names the program in its own words and adds these.

#include "Processes.h"

#include <QString>

namespace Installer::StartProblemTexts {

// What stands in the way, as it follows the program's name and path in a
// sentence ("… SETUP.EXE, es un programa de DOS …"); empty when ready.
QString obstacle(Processes::Readiness readiness);
// What the user can do about it, ending in a full stop; `thenWhat` is the
// last step ("vuelva a hacer click en el programa").
QString remedy(Processes::Readiness readiness, const QString &thenWhat);

// `subject` names the program and its path; what stands in its way and
// what to do about it follow.
QString notReady(const QString &subject, Processes::Readiness readiness, const QString &thenWhat);

// Who turned down a start that could happen.
enum class Refuser
{
    System, // at once: it may not run the file at all
    Wine    // later, once Wine's `start` has answered
};
// Who it was, as it ends a sentence: ", porque Wine no pudo ejecutarlo.".
QString because(Refuser refuser);
// `sentence` says that the program did not start; what to do follows.
QString notStarted(const QString &sentence, const QString &thenWhat);

} // namespace Installer::StartProblemTexts
