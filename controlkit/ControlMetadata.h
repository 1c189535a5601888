#pragma once

// What a host reads of a control class without creating it: its type
// library attributes, and for each member its dispatch identifier and help
// string. A control class declares them as Q_CLASSINFO entries:
//   "TypeLibrary", "TypeLibraryVersion", "TypeLibraryHelp", "FileVersion",
//   "ProgId", "DispId:<member>" and "Help:<member>".

#include <QMetaObject>
#include <QStringList>

#include <optional>

namespace ControlKit::ControlMetadata {

QString classInfo(const QMetaObject &control, const QString &key);

QString typeLibrary(const QMetaObject &control);
QString typeLibraryVersion(const QMetaObject &control);
QString typeLibraryHelp(const QMetaObject &control);
QString fileVersion(const QMetaObject &control);
QString progId(const QMetaObject &control);

std::optional<qint32> dispatchId(const QMetaObject &control, const QString &member);
QString helpString(const QMetaObject &control, const QString &member);

// The control's own properties, methods and events, in interface order.
// Properties and events are the members that carry a dispatch identifier:
// the Qt bindings a control adds (`value`, the `<name>Changed` notify
// signals, textChanged and textEdited) are not part of its interface.
QStringList properties(const QMetaObject &control);
QStringList methods(const QMetaObject &control);
QStringList events(const QMetaObject &control);

} // namespace ControlKit::ControlMetadata
