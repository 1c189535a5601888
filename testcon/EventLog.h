#pragma once

// The event log of the test container: every event of every watched
// control with its arguments, newest last, e.g.
//   Text1.GotFocus()
//   Text1.KeyPress(KeyAscii=97 'a')
//   Text1.textChanged(text="a")
//   Text1.MouseDown(Button=1, Shift=0, X=150, Y=75)
// Events are found from the control's own signals, so any control works;
// GotFocus and LostFocus are the container's, as the focus enters and
// leaves a control within its window.

#include <QStringList>
#include <QWidget>

namespace ControlKit {
class Control;
}

namespace TestContainer {

class EventLog : public QWidget
{
    Q_OBJECT

public:
    explicit EventLog(QWidget *parent = nullptr);
    ~EventLog() override;

    // Logs every event of `control` under `name` until it is destroyed or
    // unwatched; watching again renames it.
    void watch(ControlKit::Control *control, const QString &name);
    void unwatch(ControlKit::Control *control);

    QStringList lines() const;
    void clear();

Q_SIGNALS:
    void lineAdded(const QString &line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace TestContainer
