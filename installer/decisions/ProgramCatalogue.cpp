#include "ProgramCatalogue.h"

#include <array>

namespace Installer::ProgramCatalogue {

namespace {

using enum CataloguePage;

// Row order within a page is the order of the side bar's buttons. The size must match the rows:
// extra rows do not compile, while missing ones would leave entries with null pointers that find
// would read. Download keys are joined to the address unchanged, so a blank must already be
// written as %20.
constexpr std::array<CatalogueEntry, 16> kCatalogue{{
    {Dos, u"CXE", u"&Cierre por Estación", u"Cierre por Estación",
     u"\\Programas\\Cierre por Estacion", u"AC_CXE"},
    {Dos, u"LEXQUIN", u"&LexQuin", u"Quintaria (DOS)", u"\\Programas\\Quintaria\\Lexquin",
     u"AC_LEXQUIN"},
    {Dos, u"ORU", u"O&RU", u"Orden de Recibos Unificados (DOS)", u"\\Programas\\Oru\\Oru_DOS",
     u"AC_ORU"},
    {Dos, u"LUCORA", u"&Lúcora", u"Lúcora", u"\\Programas\\Lucora\\LUC_DOS", u"AC_LUCORA"},
    {Dos, u"RXT", u"R&egistro de Turnos", u"Registro de Turnos", u"\\Programas\\Registro de Turnos",
     u"AC_RXT"},
    {Dos, u"TLA", u"TLA Clientes Mayores", u"RTVU Clientes Mayores",
     u"\\Programas\\TLA Clientes Mayores", u"AC_TLA"},
    {Dos, u"TLE", u"TLE Clientes Públicos", u"RTVU Clientes Públicos",
     u"\\Programas\\TLE Clientes Publicos", u"AC_TLE"},
    {Windows, u"WinOru", u"&O.R.U Zunel", u"ORU Zunel (Windows)", u"\\Programas\\Oru\\WinOru",
     u"ac_oru_windows"},
    {Windows, u"WinMar", u"Marvales Varias", u"Marvales Varias (Windows)",
     u"\\Programas\\Marvales\\WinMar", u"ac_marvales_windows"},
    {Windows, u"WinQuin", u"&Quintaria Zunel", u"Quintaria (Windows)",
     u"\\Programas\\Quintaria\\Winquin", u"ac_quintaria_windows"},
    {Windows, u"GVW", u"&Vendaria Zunel", u"Gestión Vendaria Zunel", u"\\Programas\\Vendaria",
     u"ac_vendaria_windows"},
    {Windows, u"PDC", u"&Planilla Digital", u"Planilla Digital de Cuotas (Windows)",
     u"\\Programas\\Pdc", u"ac_pdc_windows"},
    {Windows, u"LUCW", u"&Lúcora Zunel", u"Lúcora Zunel", u"\\Programas\\Lucora\\LUC_WIN",
     u"ac_lucora_windows"},
    {Utilitarios, u"abToolMHT", u"M&ultiherramienta", u"Multiherramienta", u"",
     u"MultiHerramienta.zip"},
    {Utilitarios, u"abToolCompositorDeInformes", u"Compositor de &Informes",
     u"Compositor de Informes", u"", u"CompositorDeInformes.zip"},
    {Utilitarios, u"abToolMsdeSup", u"&Supervisor de MSDE", u"Supervisor de MSDE", u"",
     u"Supervisar%20MSDE.zip"},
}};

QString text(const char16_t *value)
{
    return QString::fromUtf16(value);
}

} // namespace

std::span<const CatalogueEntry> entries()
{
    // The span points into the constant table, which lasts as long as the program, so callers may
    // keep pointers to entries.
    return kCatalogue;
}

const CatalogueEntry *find(const QString &key)
{
    for (const CatalogueEntry &entry : kCatalogue) {
        // The first match wins, so keys have to be unique. "winoru" does not find "WinOru".
        if (key == QStringView(entry.key))
            return &entry;
    }
    return nullptr;
}

QString downloadHost()
{
    // The setting has to be a quoted string literal, because QStringLiteral works at compile time.
    return QStringLiteral(ZUNEL_DOWNLOAD_HOST);
}

QString pageName(CataloguePage page)
{
    switch (page) {
    case Dos:
        return QStringLiteral("DOS");
    case Windows:
        return QStringLiteral("Windows");
    case Default:
        return QStringLiteral("Default");
    case Utilitarios:
        return QStringLiteral("Utilitarios");
    }
    return {};
}

QString pageCaption(CataloguePage page)
{
    switch (page) {
    case Dos:
        return QStringLiteral("Programas en ambiente DOS");
    case Windows:
        return QStringLiteral("Programas para Windows");
    case Default:
        return QStringLiteral("Default");
    case Utilitarios:
        return QStringLiteral("Utilitarios (") + downloadHost() + u')';
    }
    return {};
}

QString fNombreDelPrograma(const QString &key)
{
    const CatalogueEntry *entry = find(key);
    return entry ? text(entry->displayName) : QString();
}

QString fCarpetaEnElCD(const QString &drive, const QString &key)
{
    const CatalogueEntry *entry = find(key);
    // The null test must come before the folder is read. Utilities have an empty folder and so end
    // here as well.
    if (!entry || *entry->cdFolder == u'\0')
        return {};
    // No separator is added because the folder starts with one: "D:" and "PDC" give
    // "D:\Programas\Pdc".
    return drive + text(entry->cdFolder);
}

float fSegundosDeEspera(const QString &key)
{
    const CatalogueEntry *entry = find(key);
    // The conditional applies to the whole && expression, so an unknown key gets 2 seconds, like
    // the DOS programs and utilities.
    return entry && entry->page == Windows ? 5.0f : 2.0f;
}

bool fEsUnUtilitario(const QString &key)
{
    const CatalogueEntry *entry = find(key);
    return entry && entry->page == Utilitarios;
}

QString fClaveDeDescarga(const QString &key)
{
    const CatalogueEntry *entry = find(key);
    return entry ? text(entry->downloadKey) : QString();
}

QString fDireccionDeDescarga(const QString &key)
{
    const QString downloadKey = fClaveDeDescarga(key);
    // Without this test an unknown key would produce an address with no file name after "file=".
    if (downloadKey.isEmpty())
        return {};
    return QStringLiteral("http://") + downloadHost() + QStringLiteral("/download.jsp?file=") +
           downloadKey;
}

} // namespace Installer::ProgramCatalogue
