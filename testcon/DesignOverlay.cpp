/*
 * Turns mouse input over the form into selecting, moving and resizing its controls. A press picks
 * the control and records the starting point and geometry, moves work from those two, and the
 * release ends the drag and marks the form modified. The selection itself lives in the form, and
 * the overlay covers the form's whole rect, so both share coordinates.
 */
#include "DesignOverlay.h"

#include "Control.h"
#include "DesignForm.h"

#include <QMouseEvent>
#include <QPainter>

namespace TestContainer {

namespace {

constexpr int kHandleSize = 7;
constexpr QSize kMinimumSize(16, 12);

} // namespace

DesignOverlay::DesignOverlay(DesignForm &form) : QWidget(&form), m_form(form)
{
    setObjectName(QStringLiteral("designOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    // A click at design time takes the focus from a control's text box.
    setFocusPolicy(Qt::ClickFocus);
}

// The square lies inside the corner: a 100x50 control at (0, 0) has bottomRight (99, 49), so it
// spans 93 to 99 by 43 to 49.
QRect DesignOverlay::handle(const QRect &geometry)
{
    return {geometry.bottomRight() - QPoint(kHandleSize - 1, kHandleSize - 1),
            QSize(kHandleSize, kHandleSize)};
}

ControlKit::Control *DesignOverlay::controlAt(QPoint position) const
{
    const QList<ControlKit::Control *> controls = m_form.controls();
    // Backwards, so where controls overlap the last in tab order wins.
    for (auto it = controls.crbegin(); it != controls.crend(); ++it) {
        if ((*it)->geometry().adjusted(0, 0, kHandleSize / 2, kHandleSize / 2).contains(position))
            return *it;
    }
    return nullptr;
}

void DesignOverlay::paintEvent(QPaintEvent *)
{
    ControlKit::Control *selected = m_form.selected();
    if (!selected)
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    // drawRect paints one pixel past the rect's right and bottom, so this leaves an even one-pixel
    // gap all round.
    painter.drawRect(selected->geometry().adjusted(-2, -2, 1, 1));
    painter.fillRect(handle(selected->geometry()), palette().color(QPalette::Highlight));
}

void DesignOverlay::mousePressEvent(QMouseEvent *event)
{
    ControlKit::Control *control = controlAt(event->position().toPoint());
    m_form.select(control);
    m_drag = Drag::None;
    // Other buttons select without starting a drag.
    if (!control || event->button() != Qt::LeftButton)
        return;
    m_pressed = event->position().toPoint();
    m_startGeometry = control->geometry();
    m_drag = handle(m_startGeometry).adjusted(-2, -2, 2, 2).contains(m_pressed) ? Drag::Resize
                                                                                : Drag::Move;
}

void DesignOverlay::mouseMoveEvent(QMouseEvent *event)
{
    ControlKit::Control *selected = m_form.selected();
    const QPoint position = event->position().toPoint();
    if (m_drag == Drag::None || !selected) {
        const bool onHandle =
            selected && handle(selected->geometry()).adjusted(-2, -2, 2, 2).contains(position);
        setCursor(onHandle ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
        return;
    }
    const QPoint moved = position - m_pressed;
    if (m_drag == Drag::Move) {
        selected->move(m_startGeometry.topLeft() + moved);
    } else {
        // Sized from the starting geometry, so clamping never accumulates: width 100 dragged by
        // -90 gives 16, not 10.
        selected->resize(
            QSize(m_startGeometry.width() + moved.x(), m_startGeometry.height() + moved.y())
                .expandedTo(kMinimumSize));
    }
    update();
}

void DesignOverlay::mouseReleaseEvent(QMouseEvent *)
{
    // A click that leaves the geometry as it was does not count as a change.
    if (m_drag != Drag::None && m_form.selected() &&
        m_form.selected()->geometry() != m_startGeometry)
        m_form.setModified(true);
    m_drag = Drag::None;
}

} // namespace TestContainer
