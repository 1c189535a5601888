/*
 * Answers what a host asks about a control class from its QMetaObject alone, so no instance is
 * needed. Single values go through classInfo(), with dispatchId() and helpString() building the
 * key from the member's name. methods() and events() filter the class's method table in
 * ownMethods(), while properties() walks the class-info entries, because their order is the one to
 * report.
 */
#include "ControlMetadata.h"

#include "Control.h"

#include <QMetaMethod>

#include <algorithm>

namespace ControlKit::ControlMetadata {

namespace {

// A method is listed even without a dispatch identifier, but a signal needs one. Overloads and the
// extra entries moc makes for default arguments share a name, which is kept once.
QStringList ownMethods(const QMetaObject &control, QMetaMethod::MethodType type)
{
    QStringList names;
    // Method indexes count base classes first, so starting at Control's count skips Control and
    // its bases but keeps classes between Control and this one. This relies on `control` deriving
    // from Control.
    for (int i = Control::staticMetaObject.methodCount(); i < control.methodCount(); ++i) {
        const QMetaMethod method = control.method(i);
        const QString name = QString::fromLatin1(method.name());
        if (method.methodType() == type && method.access() == QMetaMethod::Public &&
            !names.contains(name) && (type != QMetaMethod::Signal || dispatchId(control, name)))
            names.append(name);
    }
    return names;
}

} // namespace

QString classInfo(const QMetaObject &control, const QString &key)
{
    // The search runs from the class up to its bases, so a derived class's entry hides a base's
    // with the same key.
    const int index = control.indexOfClassInfo(key.toLatin1().constData());
    return index < 0 ? QString() : QString::fromUtf8(control.classInfo(index).value());
}

QString typeLibrary(const QMetaObject &control)
{
    return classInfo(control, QStringLiteral("TypeLibrary"));
}

QString typeLibraryVersion(const QMetaObject &control)
{
    return classInfo(control, QStringLiteral("TypeLibraryVersion"));
}

QString typeLibraryHelp(const QMetaObject &control)
{
    return classInfo(control, QStringLiteral("TypeLibraryHelp"));
}

QString fileVersion(const QMetaObject &control)
{
    return classInfo(control, QStringLiteral("FileVersion"));
}

QString progId(const QMetaObject &control)
{
    return classInfo(control, QStringLiteral("ProgId"));
}

std::optional<qint32> dispatchId(const QMetaObject &control, const QString &member)
{
    bool ok = false;
    // A missing entry gives an empty string, which toInt() rejects, so "no identifier" stays
    // distinct from an identifier of 0 or below.
    const qint32 id = classInfo(control, QStringLiteral("DispId:") + member).toInt(&ok);
    return ok ? std::optional<qint32>(id) : std::nullopt;
}

QString helpString(const QMetaObject &control, const QString &member)
{
    return classInfo(control, QStringLiteral("Help:") + member);
}

QStringList properties(const QMetaObject &control)
{
    // The interface's order is that of the dispatch identifiers' declarations:
    // a base class may declare the properties its controls share.
    static constexpr QLatin1StringView kDispId("DispId:");
    QStringList names;
    for (int i = 0; i < control.classInfoCount(); ++i) {
        const QLatin1StringView key(control.classInfo(i).name());
        if (!key.startsWith(kDispId))
            continue;
        const QString name = key.sliced(kDispId.size());
        const int index = control.indexOfProperty(name.toLatin1().constData());
        // Entries for methods and events give index -1 and fall below the count, as do Control's
        // own properties.
        if (index >= Control::staticMetaObject.propertyCount() && !names.contains(name))
            names.append(name);
    }
    return names;
}

QStringList methods(const QMetaObject &control)
{
    return ownMethods(control, QMetaMethod::Method);
}

QStringList events(const QMetaObject &control)
{
    // A base class declares the events its controls share: the interface's
    // order is that of the dispatch identifiers.
    QStringList names = ownMethods(control, QMetaMethod::Signal);
    // The dereferences rely on ownMethods() having dropped signals without an identifier. Equal
    // identifiers keep their declaration order.
    std::stable_sort(names.begin(), names.end(), [&control](const QString &a, const QString &b) {
        return *dispatchId(control, a) < *dispatchId(control, b);
    });
    return names;
}

} // namespace ControlKit::ControlMetadata
