#pragma once

// The Spanish words for what keeps a setup program from starting, shared by
// the side bar's setups and the components installer so both say the same.

#include "Processes.h"

#include <QString>

namespace Installer::StartProblemTexts {

// What stands in the way, as it follows the program's name and path in a
// sentence ("… SETUP.EXE, es un programa de DOS …"); empty when ready.
QString obstacle(Processes::Readiness readiness);
// What the user can do about it, ending in a full stop; `thenWhat` is the
// last step ("vuelva a hacer click en el programa").
QString remedy(Processes::Readiness readiness, const QString &thenWhat);

} // namespace Installer::StartProblemTexts
