#pragma once

// The installed controls: listed from their plugins' metadata without
// loading any plugin, and created by programmatic identifier, loading only
// that control's plugin. Folders are searched in this order:
// ZUNEL_CONTROL_PATH (a list like PATH), the "zunel/controls" folder beside
// the controlkit library itself (wherever it is installed), then, for the
// library of a build tree only, the build's plugin folder.
//
// A registry lists its folders once, on first use, and keeps each plugin it
// has loaded: a plugin copied into a folder afterwards is seen by the next
// registry built (in practice, the next start of the program), not by this
// one. Copies of a registry share what it has found. Use it from the GUI
// thread only, as the controls it creates.

#include <QImage>
#include <QList>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

class QWidget;

namespace ControlKit {

class Control;

struct ControlInfo
{
    QString className;
    QString progId;
    QString typeLibrary;
    QString version;
    QString helpString;
    QByteArray toolboxPictureData; // PNG, as the plugin declares it
    QString fileName;              // the plugin file

    // Decoded on demand: only a toolbox shows it, and decoding on every
    // listing is most of what a listing costs.
    QImage toolboxPicture() const;
};

class ControlRegistryError : public std::exception
{
public:
    explicit ControlRegistryError(const QString &message);
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

class ControlRegistry
{
public:
    ControlRegistry();
    explicit ControlRegistry(const QStringList &folders);

    static QStringList defaultSearchPath();
    QStringList searchPath() const { return m_folders; }

    // In search order; a programmatic identifier found twice keeps its first.
    QList<ControlInfo> installedControls() const;
    std::optional<ControlInfo> find(const QString &progId) const;

    // Throws ControlRegistryError naming the identifier and the folders
    // searched, or the plugin file and why it did not load.
    Control *create(const QString &progId, QWidget *parent = nullptr) const;
    // The same for a control already found, without listing the folders again.
    Control *create(const ControlInfo &info, QWidget *parent = nullptr) const;

private:
    struct Found;

    QStringList m_folders;
    std::shared_ptr<Found> m_found;
};

} // namespace ControlKit
