#pragma once

// The form of the test container: the container every inserted control
// sees. At design time controls are selected, moved and resized with the
// mouse; at run time the form takes keyboard input and Tab and Enter move
// between its controls in tab order (insertion order unless changed),
// wrapping round at either end without leaving the form. Its
// ambient font, background colour and user mode reach every control as
// ambient changes. At design time the controls get no keys: typing neither
// edits them nor raises their events. At run time the window's shortcut
// keys (Ctrl+R back to design time) reach no control either. Run time
// works on the design: what the user types or code sets then is dropped on
// the way back to design time, and Save always writes the design.

#include "FormFile.h"
#include "OleColor.h"
#include "ShortcutKeys.h"

#include <QHash>
#include <QWidget>

#include <memory>
#include <optional>

namespace ControlKit {
class Control;
class ControlRegistry;
} // namespace ControlKit

namespace TestContainer {

class DesignOverlay;

class DesignForm : public QWidget
{
    Q_OBJECT

public:
    explicit DesignForm(const ControlKit::ControlRegistry &registry, QWidget *parent = nullptr);
    ~DesignForm() override;

    QFont ambientFont() const { return m_ambientFont; }
    ControlKit::OleColor ambientBackColor() const { return m_ambientBackColor; }
    bool isRunTime() const { return m_runTime; }
    void setAmbientFont(const QFont &font);
    void setAmbientBackColor(ControlKit::OleColor color);
    void setRunTime(bool runTime);

    // A new instance of the control, placed at `position` (pixels), else at
    // the first place where it covers no other control, and named after its
    // class; throws ControlKit::ControlRegistryError. Null, with nothing
    // inserted, when the form is full.
    ControlKit::Control *insertControl(const QString &progId,
                                       std::optional<QPoint> position = std::nullopt);
    // True when the form holds as many controls as a form file may
    // (FormFile::kMaxControls): one more could be saved but never opened.
    bool isFull() const;
    void removeControl(ControlKit::Control *control);
    void clear();

    // In tab order.
    QList<ControlKit::Control *> controls() const;
    QString nameOf(const ControlKit::Control *control) const;
    QString progIdOf(const ControlKit::Control *control) const;
    ControlKit::Control *controlNamed(const QString &name) const;
    void moveInTabOrder(ControlKit::Control *control, int steps);

    ControlKit::Control *selected() const { return m_selected; }
    void select(ControlKit::Control *control);

    // True once what Save writes may have changed since the form was
    // started, opened or saved: a design change, or a new ambient property.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    ControlKit::FormFile content() const;
    // Replaces the form's controls with the file's. Nothing changes when a
    // control is unknown or its properties do not load; *error says why.
    bool loadContent(const ControlKit::FormFile &content, QString *error);

Q_SIGNALS:
    void selectionChanged(ControlKit::Control *control);
    void controlPropertyChanged(ControlKit::Control *control, const QString &name);
    void controlsChanged();
    void modifiedChanged(bool modified);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class DesignOverlay;
    class Site;
    struct Placed;

    Placed *placed(const ControlKit::Control *control) const;
    QString uniqueName(const QString &className) const;
    // Takes the control onto the form; the caller applies the tab order.
    void adopt(std::unique_ptr<Placed> entry);
    void applyTabOrder();
    void notifyAmbient(const QString &name);
    // The top left corner of the first place, row by row within the form,
    // where a control of `size` covers no other one; below them all when
    // the form is full.
    QPoint freePlace(QSize size) const;
    // Going to run time keeps each control's design; coming back restores it.
    void keepDesign();
    void restoreDesign();

    const ControlKit::ControlRegistry &m_registry;
    std::vector<std::unique_ptr<Placed>> m_controls;
    // Lookups by control and by name key, so that large forms stay linear.
    QHash<const ControlKit::Control *, Placed *> m_byControl;
    QHash<QString, Placed *> m_byName;
    DesignOverlay *m_overlay = nullptr;
    ShortcutKeys m_shortcutKeys;
    ControlKit::Control *m_selected = nullptr;
    QFont m_ambientFont;
    ControlKit::OleColor m_ambientBackColor = ControlKit::kSystemWindowBackground;
    bool m_runTime = false;
    bool m_modified = false;
};

} // namespace TestContainer
