#include "EventLog.h"

#include "BooleanText.h"

#include "AnsiCodePage.h"
#include "Control.h"
#include "ControlMetadata.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QListWidget>
#include <QMetaMethod>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>
#include <functional>

namespace TestContainer {

namespace {

struct Parameter
{
    QString name;
    QMetaType type;
};

struct Event
{
    int signalIndex = -1;
    QString name;
    QList<Parameter> parameters;
};

// The shortest text that reads back as the same number, never in exponent
// form: 150 rather than 150.000000 or 1.5e+02.
template <typename Number>
QString numberText(Number value)
{
    char buffer[1100];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(double(value), 'g', 17);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString keyAsciiText(int code)
{
    QString text = QString::number(code);
    const std::optional<char32_t> character =
        code >= 0 && code <= 255 ? ZunelCore::AnsiCodePage::character(qint16(code)) : std::nullopt;
    if (character && code >= 32 && QChar::isPrint(*character))
        text += QStringLiteral(" '") + QString::fromUcs4(&*character, 1) + QLatin1Char('\'');
    return text;
}

// Reads the argument only: the host's handlers may change it after the log.
QString valueText(const Parameter &parameter, const void *value)
{
    if (!value)
        return QStringLiteral("?");
    if (parameter.name.compare(QStringLiteral("KeyAscii"), Qt::CaseInsensitive) == 0) {
        if (parameter.type.id() == QMetaType::Short)
            return keyAsciiText(*static_cast<const qint16 *>(value));
        if (parameter.type.id() == QMetaType::Int)
            return keyAsciiText(*static_cast<const int *>(value));
    }
    switch (parameter.type.id()) {
    case QMetaType::Float:
        return numberText(*static_cast<const float *>(value));
    case QMetaType::Double:
        return numberText(*static_cast<const double *>(value));
    case QMetaType::Bool:
        return booleanText(*static_cast<const bool *>(value));
    case QMetaType::QString:
        return QLatin1Char('"') + *static_cast<const QString *>(value) + QLatin1Char('"');
    case QMetaType::UnknownType:
        return QStringLiteral("?");
    default:
        break;
    }
    // Integers, enumerations and anything else QVariant can spell.
    const QVariant variant(parameter.type, value);
    const QString text = variant.toString();
    return text.isEmpty() && !variant.canConvert<QString>()
               ? QString::fromLatin1(parameter.type.name())
               : text;
}

QMetaType parameterType(const QByteArray &typeName)
{
    QByteArray name = typeName.trimmed();
    if (name.endsWith('&'))
        name.chop(1);
    if (name.startsWith("const "))
        name.remove(0, 6);
    return QMetaType::fromName(name.trimmed());
}

bool isNotifySignal(const QMetaObject &meta, int signalIndex)
{
    for (int p = 0; p < meta.propertyCount(); ++p) {
        if (meta.property(p).notifySignalIndex() == signalIndex)
            return true;
    }
    return false;
}

// What the control raises, in declaration order: its own events (signals
// with a dispatch identifier) and the Qt signals a host connects to instead
// of a classic event: the change of its default property (textChanged) and
// the signals that notify no property (textEdited, editingFinished, ...).
QList<Event> eventsOf(const QMetaObject &meta)
{
    const QByteArray defaultProperty =
        ControlKit::ControlMetadata::classInfo(meta, QStringLiteral("DefaultProperty")).toLatin1();
    const int changeSignal =
        defaultProperty.isEmpty()
            ? -1
            : meta.property(meta.indexOfProperty(defaultProperty.constData())).notifySignalIndex();
    QList<Event> events;
    for (int i = ControlKit::Control::staticMetaObject.methodCount(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // A clone (a signal with default arguments) fires with its original.
        if (method.methodType() != QMetaMethod::Signal || method.access() != QMetaMethod::Public ||
            (method.attributes() & QMetaMethod::Cloned))
            continue;
        const bool classic =
            ControlKit::ControlMetadata::dispatchId(meta, QString::fromLatin1(method.name()))
                .has_value();
        if (!classic && i != changeSignal && isNotifySignal(meta, i))
            continue;
        Event event{i, QString::fromLatin1(method.name()), {}};
        const QList<QByteArray> names = method.parameterNames();
        const QList<QByteArray> types = method.parameterTypes();
        for (qsizetype p = 0; p < types.size(); ++p) {
            const QByteArray name = p < names.size() ? names.at(p) : QByteArray();
            event.parameters.append(
                {name.isEmpty() ? QStringLiteral("Arg%1").arg(p + 1) : QString::fromLatin1(name),
                 parameterType(types.at(p))});
        }
        events.append(event);
    }
    return events;
}

} // namespace

// Receives every event of one control through slots it does not declare:
// slot n of the relay stands for events[n], as QSignalSpy does it.
class EventRelay : public QObject
{
public:
    using Sink = std::function<void(const QString &line)>;

    EventRelay(QObject *parent, Sink sink, QList<Event> events, const QString &name)
        : QObject(parent), m_sink(std::move(sink)), m_events(std::move(events)), m_name(name)
    {}

    void connectTo(QObject *control)
    {
        const int firstSlot = QObject::staticMetaObject.methodCount();
        for (qsizetype n = 0; n < m_events.size(); ++n) {
            // Direct: the arguments are references into the emitter's frame.
            QMetaObject::connect(control, m_events.at(n).signalIndex, this, firstSlot + int(n),
                                 Qt::DirectConnection);
        }
    }

    void setName(const QString &name) { m_name = name; }

    // An event the container raises for the control, without arguments.
    void logContainerEvent(const QString &event)
    {
        m_sink(m_name + QLatin1Char('.') + event + QStringLiteral("()"));
    }

    // Deleted now, or once the call it is in is over: a handler of its line
    // may unwatch or destroy the control. A deferred deletion waits in the
    // event queue, which made destroying many fresh controls quadratic.
    void release()
    {
        if (m_calls > 0)
            deleteLater();
        else
            delete this;
    }

    int qt_metacall(QMetaObject::Call call, int id, void **args) override
    {
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < m_events.size()) {
            ++m_calls;
            log(m_events.at(id), args);
            --m_calls;
        }
        return -1;
    }

private:
    void log(const Event &event, void **args)
    {
        QStringList values;
        for (qsizetype p = 0; p < event.parameters.size(); ++p) {
            const Parameter &parameter = event.parameters.at(p);
            values.append(parameter.name + QLatin1Char('=') + valueText(parameter, args[p + 1]));
        }
        const QString line = m_name + QLatin1Char('.') + event.name + QLatin1Char('(') +
                             values.join(QStringLiteral(", ")) + QLatin1Char(')');
        // Last: a handler of the new line may unwatch the control.
        m_sink(line);
    }

    Sink m_sink;
    QList<Event> m_events;
    QString m_name;
    int m_calls = 0;
};

struct EventLog::Private
{
    QListWidget *view = nullptr;
    QStringList lines;
    QHash<const ControlKit::Control *, EventRelay *> relays;
    const ControlKit::Control *focused = nullptr; // the watched one with the focus
    // A class's events are looked up once, however many controls it has.
    QHash<const QMetaObject *, QList<Event>> eventsByClass;

    const QList<Event> &events(const QMetaObject &meta)
    {
        auto known = eventsByClass.find(&meta);
        if (known == eventsByClass.end())
            known = eventsByClass.insert(&meta, eventsOf(meta));
        return *known;
    }

    void release(const ControlKit::Control *control)
    {
        if (focused == control)
            focused = nullptr;
        EventRelay *relay = relays.take(control);
        if (!relay)
            return;
        QObject::disconnect(control, nullptr, relay, nullptr);
        relay->release();
    }

    // The control that `object` is, or lies in.
    static const ControlKit::Control *controlOf(QObject *object)
    {
        for (auto *widget = qobject_cast<QWidget *>(object); widget;
             widget = widget->parentWidget()) {
            if (auto *control = qobject_cast<ControlKit::Control *>(widget))
                return control;
        }
        return nullptr;
    }
};

EventLog::EventLog(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->view = new QListWidget(this);
    d->view->setObjectName(QStringLiteral("eventList"));
    d->view->setUniformItemSizes(true);
    d->view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *clearButton = new QPushButton(QStringLiteral("Limpiar"), this);
    clearButton->setObjectName(QStringLiteral("clearButton"));
    connect(clearButton, &QPushButton::clicked, this, &EventLog::clear);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(clearButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(d->view);
    layout->addLayout(buttons);
    // The focus reaches a control's own text box, made when first needed.
    qApp->installEventFilter(this);
}

EventLog::~EventLog()
{
    qApp->removeEventFilter(this);
    // Nothing may reach the log once its private part is gone.
    for (auto it = d->relays.cbegin(); it != d->relays.cend(); ++it) {
        disconnect(it.key(), &QObject::destroyed, this, nullptr);
        delete it.value();
    }
}

void EventLog::watch(ControlKit::Control *control, const QString &name)
{
    if (!control)
        return;
    if (EventRelay *relay = d->relays.value(control)) {
        relay->setName(name);
        return;
    }
    const auto append = [this](const QString &line) {
        d->lines.append(line);
        d->view->addItem(line);
        d->view->scrollToBottom();
        Q_EMIT lineAdded(line);
    };
    auto *relay = new EventRelay(this, append, d->events(*control->metaObject()), name);
    d->relays.insert(control, relay);
    if (d->controlOf(QApplication::focusWidget()) == control)
        d->focused = control;
    relay->connectTo(control);
    // The log's context: no call after either side is gone.
    connect(control, &QObject::destroyed, this, [this, control] { d->release(control); });
}

void EventLog::unwatch(ControlKit::Control *control)
{
    if (!d->relays.contains(control))
        return;
    disconnect(control, &QObject::destroyed, this, nullptr);
    d->release(control);
}

bool EventLog::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    // The form's own focus moves, as a container raises GotFocus and
    // LostFocus: not a switch to another window or a menu and back.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    const ControlKit::Control *control = d->controlOf(watched);
    EventRelay *relay = d->relays.value(control);
    if (!relay)
        return false;
    // Qt may tell a focus move twice (to the control and to its text box).
    if (type == QEvent::FocusIn && d->focused != control) {
        d->focused = control;
        relay->logContainerEvent(QStringLiteral("GotFocus"));
    } else if (type == QEvent::FocusOut && d->focused == control) {
        d->focused = nullptr;
        relay->logContainerEvent(QStringLiteral("LostFocus"));
    }
    return false;
}

QStringList EventLog::lines() const
{
    return d->lines;
}

void EventLog::clear()
{
    d->lines.clear();
    d->view->clear();
}

} // namespace TestContainer
