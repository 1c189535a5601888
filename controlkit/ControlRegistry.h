#pragma once

// Part of libcontrolkit (namespace ControlKit).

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

#include "controlkit_export.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

class QWidget;

namespace ControlKit {

class Control;
class ControlPlugin;

/// An installed control, as its plugin's metadata describes it.
struct CONTROLKIT_EXPORT ControlInfo
{
    QString className;             ///< The control's class name ("KMText").
    QString progId;                ///< Its programmatic identifier ("KMTextBox.KMText").
    QString typeLibrary;           ///< The type library holding it ("KMTextBox").
    QString version;               ///< The type library's version ("11.0").
    QString helpString;            ///< A one-line description of the control.
    QByteArray toolboxPictureData; ///< Its toolbox picture as declared: PNG, 16 × 15 pixels.
    QString fileName;              ///< The plugin file.

    /// The toolbox picture, decoded on demand: only a toolbox shows it, and
    /// decoding on every listing is most of what a listing costs.
    QImage toolboxPicture() const;
};

/// A control that cannot be found or created, with a Spanish message.
class CONTROLKIT_EXPORT ControlRegistryError : public std::exception
{
public:
    /// An error with its message for the user.
    explicit ControlRegistryError(const QString &message);
    /// What went wrong, naming the identifier and folders or the plugin file.
    QString message() const { return m_message; }
    /// The message in UTF-8.
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

/// The installed controls, listed and created by programmatic identifier.
class CONTROLKIT_EXPORT ControlRegistry
{
public:
    /// A registry searching defaultSearchPath().
    ControlRegistry();
    /// A registry searching only `folders`, in this order.
    explicit ControlRegistry(const QStringList &folders);

    /// ZUNEL_CONTROL_PATH, then the installed plugin folder (and, in a build
    /// tree, the build's).
    static QStringList defaultSearchPath();
    /// The folders this registry searches, in order.
    QStringList searchPath() const { return m_folders; }

    /// The installed controls in search order; a programmatic identifier found
    /// twice keeps its first.
    QList<ControlInfo> installedControls() const;
    /// The control of `progId`, if one is installed.
    std::optional<ControlInfo> find(const QString &progId) const;

    /// A new control of `progId`, owned by `parent`. Throws
    /// ControlRegistryError naming the identifier and the folders searched,
    /// or the plugin file and why it did not load.
    Control *create(const QString &progId, QWidget *parent = nullptr) const;
    /// The same for a control already found, without listing the folders again.
    Control *create(const ControlInfo &info, QWidget *parent = nullptr) const;

    /// The control of `progId`, found from its plugin's metadata alone: no
    /// plugin is loaded. Throws ControlRegistryError, as create() would, when
    /// no such control is installed.
    ControlInfo require(const QString &progId) const;
    /// Finds `progId` and loads its plugin without creating a control, so
    /// that a host learns now, as create() would tell it, whether it can
    /// create that control later: create() of the info returned then loads
    /// nothing. Throws ControlRegistryError as create() does.
    ControlInfo load(const QString &progId) const;

private:
    struct Found;
    ControlPlugin *plugin(const ControlInfo &info) const;

    QStringList m_folders;
    std::shared_ptr<Found> m_found;
};

} // namespace ControlKit
