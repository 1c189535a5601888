/*
 * Loads Qt's base Spanish catalogue and registers it with the application, which owns the
 * translator as its parent.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

namespace ControlKit {

namespace {

Q_LOGGING_CATEGORY(lcTranslation, "zunel.controls")

} // namespace

bool installQtSpanishTranslation(QCoreApplication &application)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(&application);
    // Installing is tried only after a successful load; either failure deletes the translator at
    // once instead of leaving it to the application.
    if (!translator->load(QStringLiteral("qtbase_es"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        qCWarning(lcTranslation, "Qt's Spanish translation qtbase_es is not in %ls",
                  qUtf16Printable(folder));
        delete translator;
        return false;
    }
    return true;
}

} // namespace ControlKit
