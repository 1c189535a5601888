#pragma once

// The maker's programs as the side bar offers them: one constant table, and
// the lookups that read it. Keys are the side-bar tools' names and compare
// exactly, letter case included.

#include <QString>

#include <span>

namespace Installer {

// The side bar's pages, in their order; the Default page holds no program.
enum class CataloguePage
{
    Dos,
    Windows,
    Default,
    Utilitarios
};

struct CatalogueEntry
{
    CataloguePage page;
    const char16_t *key;
    const char16_t *caption;     // side-bar caption; "&" marks the mnemonic
    const char16_t *displayName; // the program's name in messages
    const char16_t *cdFolder;    // empty for the utilities
    const char16_t *downloadKey;
};

namespace ProgramCatalogue {

std::span<const CatalogueEntry> entries();
const CatalogueEntry *find(const QString &key);

// The host name of the maker's web site, a build setting.
QString downloadHost();
QString pageName(CataloguePage page);
QString pageCaption(CataloguePage page);

QString fNombreDelPrograma(const QString &key);
// `drive` followed by the key's CD folder; empty when the key has none.
QString fCarpetaEnElCD(const QString &drive, const QString &key);
float fSegundosDeEspera(const QString &key);
bool fEsUnUtilitario(const QString &key);
QString fClaveDeDescarga(const QString &key);
// "http://<host>/download.jsp?file=<download key>"; empty for an unknown key.
QString fDireccionDeDescarga(const QString &key);

} // namespace ProgramCatalogue

} // namespace Installer
