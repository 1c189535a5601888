#include "DesignForm.h"

#include "Control.h"
#include "ControlError.h"
#include "ControlRegistry.h"
#include "ControlSite.h"
#include "DesignOverlay.h"
#include "Twips.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace TestContainer {

using ControlKit::Control;
using ControlKit::Twips::fromPixels;
using ControlKit::Twips::toPixels;

namespace {

// Pixels as twips within what a form file holds, so that a saved form opens again.
int toFormTwips(int pixels, int low)
{
    return qRound(
        std::clamp(fromPixels(pixels), double(low), double(ControlKit::FormFile::kMaxTwips)));
}

// Widgets post themselves upkeep events (polish, layout, repaint) as they are
// built and shown, and Qt walks the whole queue of posted events to destroy a
// widget with events still queued, or to merge a layout request into one
// already queued: building, showing or destroying thousands of controls
// with their events queued was quadratic. Only a full pass empties the queue
// (a pass per kind leaves its delivered entries in place), so these calls
// deliver whatever is queued, as the event loop would right after.
void deliverPostedEvents()
{
    QCoreApplication::sendPostedEvents();
}

// Controls built between two passes over the queue while a form loads.
constexpr int kControlsPerPass = 250;

// A new text area comes one line high, as designed; here it gets room for
// a few, so that a second typed line does not scroll the first away.
constexpr int kNewTextAreaLines = 4;

void sizeNewControl(Control &control)
{
    if (!control.inherits("QVTextMultiline::QVTextArea"))
        return;
    const int moreLines = (kNewTextAreaLines - 1) * control.fontMetrics().lineSpacing();
    control.resize(control.width(), control.height() + moreLines);
}

} // namespace

// Each control has a site of its own, so that a property-changed report
// names its control.
class DesignForm::Site : public ControlKit::ControlSite
{
public:
    Site(DesignForm &form) : m_form(form) {}

    QFont ambientFont() const override { return m_form.m_ambientFont; }
    ControlKit::OleColor ambientBackColor() const override { return m_form.m_ambientBackColor; }
    bool ambientUserMode() const override { return m_form.m_runTime; }
    void propertyChanged(const QString &name) override
    {
        if (!control)
            return;
        // Run time works on the design, which comes back when it ends.
        if (!m_form.m_runTime)
            m_form.setModified(true);
        Q_EMIT m_form.controlPropertyChanged(control, name);
    }

    Control *control = nullptr;

private:
    DesignForm &m_form;
};

struct DesignForm::Placed
{
    explicit Placed(DesignForm &form) : site(form) {}
    ~Placed() { delete control; }

    Site site;
    Control *control = nullptr;
    QString progId;
    QString name;
    std::optional<ControlKit::PropertyBag> design; // kept while at run time
};

DesignForm::DesignForm(const ControlKit::ControlRegistry &registry, QWidget *parent)
    : QWidget(parent), m_registry(registry), m_ambientFont(QApplication::font())
{
    setObjectName(QStringLiteral("formulario"));
    setAutoFillBackground(true);
    setMinimumSize(320, 240);
    setFocusPolicy(Qt::NoFocus);
    m_overlay = new DesignOverlay(*this);
    // A text box keeps the focus it had at run time, and Tab can still reach
    // one: key events are stopped on their way to any control.
    qApp->installEventFilter(this);
    setAmbientBackColor(ControlKit::kSystemWindowBackground);
}

DesignForm::~DesignForm()
{
    m_controls.clear(); // before the sites they point at go
}

void DesignForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_overlay->setGeometry(rect());
}

bool DesignForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
        m_shortcutKeys.shortcutRan(static_cast<QShortcutEvent *>(event)->key());
        return false;
    case QEvent::FocusOut:
        m_shortcutKeys.forgetWaiting();
        return false;
    // A click or the wheel after a modifier shows that the modifier was typed.
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        if (m_runTime)
            m_shortcutKeys.deliverWaiting();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    // Stopped unaccepted, so the window's shortcuts (Delete, Ctrl+R) still work.
    case QEvent::ShortcutOverride:
        break;
    default:
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    const bool toControl = widget && widget != m_overlay && isAncestorOf(widget);
    // The window's own window sees the keys before the focus widget does.
    const bool key =
        widget && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease);
    if (!m_runTime) {
        if (key)
            m_shortcutKeys.holdBack(widget, static_cast<QKeyEvent *>(event), false);
        return toControl;
    }
    if (key)
        return m_shortcutKeys.holdBack(widget, static_cast<QKeyEvent *>(event), toControl);
    if (event->type() == QEvent::InputMethod)
        m_shortcutKeys.deliverWaiting();
    return false;
}

bool DesignForm::focusNextPrevChild(bool next)
{
    if (!m_runTime)
        return QWidget::focusNextPrevChild(next);
    // At run time the form is the window the user fills in: Tab (and Enter,
    // which the text boxes turn into Tab) wraps round its controls instead
    // of leaving for the container's own panels.
    const auto count = std::ptrdiff_t(m_controls.size());
    const QWidget *focused = QApplication::focusWidget();
    const auto current =
        std::find_if(m_controls.begin(), m_controls.end(), [focused](const auto &entry) {
            return entry->control->isAncestorOf(focused);
        });
    std::ptrdiff_t index = current == m_controls.end() ? (next ? -1 : count)
                                                       : std::distance(m_controls.begin(), current);
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = ((next ? index + 1 : index - 1) + count) % count;
        Control *candidate = m_controls[std::size_t(index)]->control;
        if (candidate->isEnabled() && candidate->isVisible() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void DesignForm::notifyAmbient(const QString &name)
{
    for (const auto &entry : m_controls)
        entry->control->ambientChanged(name);
}

void DesignForm::setAmbientFont(const QFont &font)
{
    m_ambientFont = font;
    setModified(true);
    notifyAmbient(QStringLiteral("Font"));
}

void DesignForm::setAmbientBackColor(ControlKit::OleColor color)
{
    const auto resolved = ControlKit::toQColor(color, QApplication::palette(this));
    if (!resolved)
        return;
    if (color != m_ambientBackColor)
        setModified(true);
    m_ambientBackColor = color;
    QPalette background = palette();
    background.setColor(backgroundRole(), *resolved);
    setPalette(background);
    notifyAmbient(QStringLiteral("BackColor"));
}

void DesignForm::setRunTime(bool runTime)
{
    if (runTime == m_runTime)
        return;
    if (runTime)
        keepDesign();
    m_runTime = runTime;
    m_shortcutKeys.forgetWaiting();
    m_overlay->setVisible(!runTime);
    m_overlay->raise();
    if (!runTime && isAncestorOf(QApplication::focusWidget()))
        m_overlay->setFocus(Qt::OtherFocusReason);
    notifyAmbient(QStringLiteral("UserMode"));
    if (!runTime)
        restoreDesign();
    if (runTime && !m_controls.empty())
        m_controls.front()->control->setFocus(Qt::TabFocusReason);
}

void DesignForm::keepDesign()
{
    for (const auto &entry : m_controls) {
        entry->design.emplace();
        entry->control->writeProperties(*entry->design);
    }
}

void DesignForm::restoreDesign()
{
    // Giving the design back is no change to it.
    const bool modified = m_modified;
    for (const auto &entry : m_controls) {
        if (!entry->design)
            continue;
        // The bag is what the control wrote itself a moment ago.
        entry->control->readProperties(*entry->design);
        entry->design.reset();
    }
    setModified(modified);
}

QPoint DesignForm::freePlace(QSize size) const
{
    constexpr int kMargin = 12;
    constexpr int kGap = 6;
    const auto isFree = [this](const QRect &place) {
        return std::none_of(m_controls.begin(), m_controls.end(), [&place](const auto &entry) {
            return entry->control->geometry().intersects(place);
        });
    };
    const int right = qMax(width() - kMargin, kMargin + size.width());
    const int bottom = qMax(height() - kMargin, kMargin + size.height());
    for (int y = kMargin; y + size.height() <= bottom; y += kMargin) {
        for (int x = kMargin; x + size.width() <= right; x += kMargin) {
            if (isFree(QRect(QPoint(x, y), size).adjusted(-kGap, -kGap, kGap, kGap)))
                return {x, y};
        }
    }
    int lowest = 0;
    for (const auto &entry : m_controls)
        lowest = qMax(lowest, entry->control->geometry().bottom() + 1);
    return {kMargin, lowest + kMargin};
}

DesignForm::Placed *DesignForm::placed(const Control *control) const
{
    return m_byControl.value(control);
}

QString DesignForm::uniqueName(const QString &className) const
{
    for (int n = 1;; ++n) {
        const QString name = className + QString::number(n);
        if (!controlNamed(name))
            return name;
    }
}

void DesignForm::adopt(std::unique_ptr<Placed> entry)
{
    entry->control->setParent(this);
    entry->control->show();
    m_byControl.insert(entry->control, entry.get());
    m_byName.insert(ControlKit::FormFile::nameKey(entry->name), entry.get());
    m_controls.push_back(std::move(entry));
}

bool DesignForm::isFull() const
{
    return qsizetype(m_controls.size()) >= ControlKit::FormFile::kMaxControls;
}

Control *DesignForm::insertControl(const QString &progId, std::optional<QPoint> position)
{
    if (isFull())
        return nullptr;
    auto entry = std::make_unique<Placed>(*this);
    const std::optional<ControlKit::ControlInfo> info = m_registry.find(progId);
    // Without the control, create(progId) raises the registry's own "not found" error.
    entry->control = info ? m_registry.create(*info, this) : m_registry.create(progId, this);
    entry->progId = info ? info->progId : progId;
    entry->name = uniqueName(info ? info->className : QStringLiteral("Control"));
    entry->site.control = entry->control;
    entry->control->setObjectName(entry->name);
    entry->control->setSite(&entry->site);
    entry->control->initProperties();
    sizeNewControl(*entry->control);
    entry->control->move(position ? *position : freePlace(entry->control->size()));
    Control *control = entry->control;
    adopt(std::move(entry));
    m_overlay->raise();
    applyTabOrder();
    select(control);
    setModified(true);
    Q_EMIT controlsChanged();
    return control;
}

void DesignForm::removeControl(Control *control)
{
    const auto it =
        std::find_if(m_controls.begin(), m_controls.end(),
                     [control](const auto &entry) { return entry->control == control; });
    if (it == m_controls.end())
        return;
    if (m_selected == control)
        select(nullptr);
    m_byControl.remove(control);
    m_byName.remove(ControlKit::FormFile::nameKey((*it)->name));
    m_controls.erase(it);
    applyTabOrder();
    setModified(true);
    Q_EMIT controlsChanged();
}

void DesignForm::clear()
{
    select(nullptr);
    deliverPostedEvents();
    m_byControl.clear();
    m_byName.clear();
    m_controls.clear();
    setModified(false);
    Q_EMIT controlsChanged();
}

QList<Control *> DesignForm::controls() const
{
    QList<Control *> result;
    for (const auto &entry : m_controls)
        result.append(entry->control);
    return result;
}

QString DesignForm::nameOf(const Control *control) const
{
    const Placed *entry = placed(control);
    return entry ? entry->name : QString();
}

QString DesignForm::progIdOf(const Control *control) const
{
    const Placed *entry = placed(control);
    return entry ? entry->progId : QString();
}

Control *DesignForm::controlNamed(const QString &name) const
{
    const Placed *entry = m_byName.value(ControlKit::FormFile::nameKey(name));
    return entry ? entry->control : nullptr;
}

void DesignForm::moveInTabOrder(Control *control, int steps)
{
    const auto it =
        std::find_if(m_controls.begin(), m_controls.end(),
                     [control](const auto &entry) { return entry->control == control; });
    if (it == m_controls.end())
        return;
    const auto from = std::distance(m_controls.begin(), it);
    const auto to =
        std::clamp<std::ptrdiff_t>(from + steps, 0, std::ptrdiff_t(m_controls.size()) - 1);
    std::unique_ptr<Placed> entry = std::move(*it);
    m_controls.erase(it);
    m_controls.insert(m_controls.begin() + to, std::move(entry));
    applyTabOrder();
    setModified(true);
    Q_EMIT controlsChanged();
}

void DesignForm::applyTabOrder()
{
    for (std::size_t i = 1; i < m_controls.size(); ++i) {
        Control *before = m_controls[i - 1]->control;
        Control *after = m_controls[i]->control;
        // setTabOrder walks the window's focus chain even for a pair already
        // in order, which made opening a large form quadratic: skip those.
        QWidget *next = before->nextInFocusChain();
        while (next != before && before->isAncestorOf(next))
            next = next->nextInFocusChain();
        if (next != after)
            QWidget::setTabOrder(before, after);
    }
}

void DesignForm::select(Control *control)
{
    if (m_selected == control)
        return;
    m_selected = control;
    m_overlay->update();
    Q_EMIT selectionChanged(control);
}

void DesignForm::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

ControlKit::FormFile DesignForm::content() const
{
    ControlKit::FormFile content;
    content.ambientFont = m_ambientFont;
    content.ambientBackColor = m_ambientBackColor;
    for (const auto &entry : m_controls) {
        ControlKit::FormControlEntry saved;
        saved.progId = entry->progId;
        saved.name = entry->name;
        const QRect geometry = entry->control->geometry();
        saved.twips = QRect(toFormTwips(geometry.x(), -ControlKit::FormFile::kMaxTwips),
                            toFormTwips(geometry.y(), -ControlKit::FormFile::kMaxTwips),
                            toFormTwips(geometry.width(), 0), toFormTwips(geometry.height(), 0));
        if (entry->design)
            saved.properties = *entry->design;
        else
            entry->control->writeProperties(saved.properties);
        content.controls.append(saved);
    }
    return content;
}

bool DesignForm::loadContent(const ControlKit::FormFile &content, QString *error)
{
    // Everything is built aside first, so a failure leaves the form alone.
    // Aside lies in the form's own window: moving a control across windows
    // walks the whole focus chain, which made loading quadratic.
    const QFont previousFont = m_ambientFont;
    const ControlKit::OleColor previousBackColor = m_ambientBackColor;
    m_ambientFont = content.ambientFont;
    m_ambientBackColor = content.ambientBackColor;
    QWidget aside(this);
    aside.hide();
    std::vector<std::unique_ptr<Placed>> loaded;
    loaded.reserve(std::size_t(content.controls.size()));
    int number = 0;
    try {
        for (const ControlKit::FormControlEntry &saved : content.controls) {
            if (++number % kControlsPerPass == 0)
                deliverPostedEvents();
            const std::optional<ControlKit::ControlInfo> info = m_registry.find(saved.progId);
            if (!info) {
                *error = QStringLiteral("el control %1 (%2) es de una clase desconocida: \"%3\"")
                             .arg(number)
                             .arg(saved.name, saved.progId);
                throw std::runtime_error("unknown control");
            }
            auto entry = std::make_unique<Placed>(*this);
            entry->control = m_registry.create(*info, &aside);
            entry->progId = saved.progId;
            entry->name = saved.name;
            entry->site.control = entry->control;
            entry->control->setObjectName(saved.name);
            entry->control->setSite(&entry->site);
            if (!entry->control->readProperties(saved.properties)) {
                const ZunelCore::ControlError failure = entry->control->lastError();
                *error =
                    QStringLiteral("el control %1 (%2) tiene una propiedad no válida: error %3, %4")
                        .arg(number)
                        .arg(saved.name)
                        .arg(int(failure.number()))
                        .arg(failure.description());
                break;
            }
            entry->control->setGeometry(toPixels(saved.twips.x()), toPixels(saved.twips.y()),
                                        toPixels(saved.twips.width()),
                                        toPixels(saved.twips.height()));
            loaded.push_back(std::move(entry));
        }
    } catch (const ControlKit::ControlRegistryError &failure) {
        *error = failure.message();
    } catch (const std::exception &) {
    }
    deliverPostedEvents();
    if (loaded.size() != std::size_t(content.controls.size())) {
        m_ambientFont = previousFont;
        m_ambientBackColor = previousBackColor;
        return false;
    }

    clear();
    m_controls.reserve(loaded.size());
    for (auto &entry : loaded)
        adopt(std::move(entry));
    m_overlay->raise();
    applyTabOrder();
    setAmbientBackColor(m_ambientBackColor);
    notifyAmbient(QStringLiteral("Font"));
    deliverPostedEvents();
    setModified(false);
    Q_EMIT controlsChanged();
    return true;
}

} // namespace TestContainer
