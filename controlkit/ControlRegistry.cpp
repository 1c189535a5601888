#include "ControlRegistry.h"

#include "Control.h"
#include "ControlPlugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPluginLoader>

#include <dlfcn.h>

#include <map>

namespace ControlKit {

Q_LOGGING_CATEGORY(lcRegistry, "zunel.controls")

namespace {

std::optional<ControlInfo> readInfo(QPluginLoader &loader, const QString &fileName)
{
    const QJsonObject metaData = loader.metaData();
    if (metaData.value(QStringLiteral("IID")).toString() !=
        QLatin1StringView(ZunelControlPlugin_iid))
        return std::nullopt;
    const QJsonObject data = metaData.value(QStringLiteral("MetaData")).toObject();
    ControlInfo info;
    info.className = data.value(QStringLiteral("className")).toString();
    info.progId = data.value(QStringLiteral("progId")).toString();
    info.typeLibrary = data.value(QStringLiteral("typeLibrary")).toString();
    info.version = data.value(QStringLiteral("version")).toString();
    info.helpString = data.value(QStringLiteral("helpString")).toString();
    info.toolboxPictureData =
        QByteArray::fromBase64(data.value(QStringLiteral("toolboxPicture")).toString().toLatin1());
    info.fileName = fileName;
    if (info.progId.isEmpty())
        return std::nullopt;
    return info;
}

// The folder this library was loaded from, wherever it is installed.
QString ownFolder()
{
    // dladdr() tells which loaded file contains the address of this very function. The path
    // returned has its symbolic links resolved, which the comparison in defaultSearchPath()
    // depends on.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalPath();
}

} // namespace

// What a registry has listed and loaded so far.
struct ControlRegistry::Found
{
    void list(const QStringList &folders);

    std::optional<QList<ControlInfo>> controls;
    // By plugin file, each control's loader from the listing: loading
    // through the loader that read the metadata reads the file only once.
    std::map<QString, std::unique_ptr<QPluginLoader>> loaders;
    // By plugin file. Qt keeps a plugin's instance until its library is
    // unloaded, which nothing here does.
    QHash<QString, ControlPlugin *> plugins;
};

void ControlRegistry::Found::list(const QStringList &folders)
{
    QList<ControlInfo> listed;
    QStringList seen;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &entry : dir.entryList(QDir::Files, QDir::Name)) {
            const QString fileName = dir.absoluteFilePath(entry);
            if (!QLibrary::isLibrary(fileName))
                continue;
            auto loader = std::make_unique<QPluginLoader>(fileName);
            const std::optional<ControlInfo> info = readInfo(*loader, fileName);
            if (!info) {
                qCDebug(lcRegistry) << "not a control plugin:" << fileName;
                continue;
            }
            if (seen.contains(info->progId, Qt::CaseInsensitive))
                continue;
            seen.append(info->progId);
            listed.append(*info);
            loaders.insert_or_assign(fileName, std::move(loader));
        }
    }
    controls = listed;
}

QImage ControlInfo::toolboxPicture() const
{
    return QImage::fromData(toolboxPictureData, "PNG");
}

// The UTF-8 copy is a member because what() returns a pointer into it, which must stay valid as
// long as the exception.
ControlRegistryError::ControlRegistryError(const QString &message)
    : m_message(message), m_utf8(message.toUtf8())
{}

ControlRegistry::ControlRegistry() : ControlRegistry(defaultSearchPath()) {}

// Found sits behind a pointer, so the const methods can fill it.
ControlRegistry::ControlRegistry(const QStringList &folders)
    : m_folders(folders), m_found(std::make_shared<Found>())
{}

QStringList ControlRegistry::defaultSearchPath()
{
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable("ZUNEL_CONTROL_PATH");
    // Empty parts are skipped: an empty name would make QDir search the current directory.
    for (const QString &folder : fromEnvironment.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders.append(folder);
    const QString libraryFolder = ownFolder();
    if (!libraryFolder.isEmpty()) {
        folders.append(libraryFolder + QStringLiteral("/zunel/controls"));
        // Only the library of a build tree knows the build's plugin folder;
        // an installed copy never looks there, even if the tree still exists.
        if (libraryFolder == QFileInfo(QStringLiteral(ZUNEL_BUILD_LIBRARY_DIR)).canonicalFilePath())
            folders.append(QStringLiteral(ZUNEL_BUILD_CONTROL_DIR));
    }
    // The first occurrence stays, so a folder repeated from the environment keeps its earlier
    // place.
    folders.removeDuplicates();
    return folders;
}

QList<ControlInfo> ControlRegistry::installedControls() const
{
    if (!m_found->controls)
        m_found->list(m_folders);
    return *m_found->controls;
}

std::optional<ControlInfo> ControlRegistry::find(const QString &progId) const
{
    for (const ControlInfo &info : installedControls()) {
        if (info.progId.compare(progId, Qt::CaseInsensitive) == 0)
            return info;
    }
    return std::nullopt;
}

Control *ControlRegistry::create(const QString &progId, QWidget *parent) const
{
    return create(require(progId), parent);
}

Control *ControlRegistry::create(const ControlInfo &info, QWidget *parent) const
{
    return plugin(info)->create(parent);
}

ControlInfo ControlRegistry::require(const QString &progId) const
{
    const std::optional<ControlInfo> info = find(progId);
    if (!info) {
        throw ControlRegistryError(
            QStringLiteral("No se encontró el control \"%1\"; carpetas examinadas: %2")
                .arg(progId, m_folders.join(QStringLiteral(", "))));
    }
    return *info;
}

ControlInfo ControlRegistry::load(const QString &progId) const
{
    const ControlInfo info = require(progId);
    plugin(info);
    return info;
}

ControlPlugin *ControlRegistry::plugin(const ControlInfo &info) const
{
    ControlPlugin *plugin = m_found->plugins.value(info.fileName);
    if (!plugin) {
        // A control found by another registry has no loader here yet.
        std::unique_ptr<QPluginLoader> &loader = m_found->loaders[info.fileName];
        if (!loader)
            loader = std::make_unique<QPluginLoader>(info.fileName);
        plugin = qobject_cast<ControlPlugin *>(loader->instance());
        // A failure is not kept: the next create tries the file again.
        if (!plugin) {
            throw ControlRegistryError(
                QStringLiteral("No se pudo cargar el control \"%1\" desde %2: %3")
                    .arg(info.progId, info.fileName, loader->errorString()));
        }
        m_found->plugins.insert(info.fileName, plugin);
    }
    return plugin;
}

} // namespace ControlKit
