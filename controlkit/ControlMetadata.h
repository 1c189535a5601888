#pragma once

// Part of libcontrolkit (namespace ControlKit).

// What a host reads of a control class without creating it: its type
// library attributes, and for each member its dispatch identifier and help
// string. A control class declares them as Q_CLASSINFO entries:
//   "TypeLibrary", "TypeLibraryVersion", "TypeLibraryHelp", "FileVersion",
//   "ProgId", "DispId:<member>" and "Help:<member>".

#include "controlkit_export.h"

#include <QMetaObject>
#include <QStringList>

#include <optional>

/// What a host reads of a control class without creating it.
namespace ControlKit::ControlMetadata {

/// The Q_CLASSINFO value of `key` in the class or its bases; empty if none.
CONTROLKIT_EXPORT QString classInfo(const QMetaObject &control, const QString &key);

/// The type library holding the control ("KMTextBox").
CONTROLKIT_EXPORT QString typeLibrary(const QMetaObject &control);
/// The type library's version ("11.0").
CONTROLKIT_EXPORT QString typeLibraryVersion(const QMetaObject &control);
/// The type library's help string ("Zunel TextBox Control 1.0").
CONTROLKIT_EXPORT QString typeLibraryHelp(const QMetaObject &control);
/// The version of the control's library file ("1.00").
CONTROLKIT_EXPORT QString fileVersion(const QMetaObject &control);
/// The programmatic identifier a host creates the control by ("KMTextBox.KMText").
CONTROLKIT_EXPORT QString progId(const QMetaObject &control);

/// The dispatch identifier of a property, method or event, if it has one.
CONTROLKIT_EXPORT std::optional<qint32> dispatchId(const QMetaObject &control,
                                                   const QString &member);
/// The help string of a member; empty if it has none.
CONTROLKIT_EXPORT QString helpString(const QMetaObject &control, const QString &member);

/// The control's own properties in interface order. Properties and events
/// are the members that carry a dispatch identifier: the Qt bindings a
/// control adds (`value`, the `<name>Changed` notify signals, textChanged
/// and textEdited) are not part of its interface.
CONTROLKIT_EXPORT QStringList properties(const QMetaObject &control);
/// The control's own methods, in interface order.
CONTROLKIT_EXPORT QStringList methods(const QMetaObject &control);
/// The control's own events, in interface order.
CONTROLKIT_EXPORT QStringList events(const QMetaObject &control);

} // namespace ControlKit::ControlMetadata
