#pragma once

// A transparent layer over the form at design time: a click selects the
// control under it, dragging moves it, dragging its corner handle resizes
// it, and the selection is drawn with its handle.

#include <QWidget>

namespace ControlKit {
class Control;
}

namespace TestContainer {

class DesignForm;

class DesignOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit DesignOverlay(DesignForm &form);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Drag
    {
        None,
        Move,
        Resize
    };

    ControlKit::Control *controlAt(QPoint position) const;
    static QRect handle(const QRect &geometry);

    DesignForm &m_form;
    Drag m_drag = Drag::None;
    QPoint m_pressed;
    QRect m_startGeometry;
};

} // namespace TestContainer
