#pragma once

// The test container's main window: toolbox, form, property grid and event
// log, with menus to insert controls, switch between design and run time,
// change the form's ambient properties, call methods, and save and open
// forms.

#include <QMainWindow>

#include <memory>

class QAction;

namespace ControlKit {
class Control;
class ControlRegistry;
} // namespace ControlKit

namespace TestContainer {

class DesignForm;
class EventLog;
class PropertyGrid;
class Toolbox;

class TestContainerWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit TestContainerWindow(const ControlKit::ControlRegistry &registry,
                                 QWidget *parent = nullptr);
    ~TestContainerWindow() override;

    DesignForm *form() const { return m_form; }
    PropertyGrid *propertyGrid() const { return m_grid; }
    EventLog *eventLog() const { return m_log; }
    Toolbox *toolbox() const { return m_toolbox; }
    QAction *runTimeAction() const { return m_runTime; }

    // Inserts the control and watches its events; a message on failure or
    // when the form is full.
    ControlKit::Control *insertControl(const QString &progId);
    // False, with *error naming the file and the problem, when the file is
    // not a form this container can open; the open form is then untouched.
    bool openForm(const QString &path, QString *error);
    bool saveForm(const QString &path, QString *error);

    // True when the open form may go: it is unchanged, or the user saved it
    // or chose to discard it; false when the user cancelled.
    bool maybeDiscard();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateTitle();
    void watchAll();
    void openWithDialog();
    // The file the user names to save the form in, with the form extension
    // when the name has none; empty when the user cancels.
    QString askSavePath();
    // False when nothing was saved.
    bool saveWithDialog(bool askName);
    void invokeMethod();

    const ControlKit::ControlRegistry &m_registry;
    DesignForm *m_form = nullptr;
    PropertyGrid *m_grid = nullptr;
    EventLog *m_log = nullptr;
    Toolbox *m_toolbox = nullptr;
    QAction *m_runTime = nullptr;
    QString m_path;
};

} // namespace TestContainer
