#pragma once

// One control in Designer's widget box: its class, header, icon and tool
// tip, and a new instance on a design-time site when it is dropped on a
// form.

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

namespace ControlKit {
class Control;
}

namespace ZunelDesigner {

class ControlWidget : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    using Factory = std::function<ControlKit::Control *(QWidget *parent)>;

    // `className` with its namespace, as uic writes it; `progId` names the
    // control plugin whose toolbox picture and help string Designer shows.
    ControlWidget(const QString &className, const QString &header, const QString &progId,
                  Factory factory, QObject *parent = nullptr);

    QString name() const override { return m_className; }
    QString group() const override { return QStringLiteral("Zunel"); }
    QString toolTip() const override { return m_toolTip; }
    QString whatsThis() const override { return m_toolTip; }
    QString includeFile() const override { return m_header; }
    QIcon icon() const override { return m_icon; }
    bool isContainer() const override { return false; }
    QString domXml() const override;

    QWidget *createWidget(QWidget *parent) override;

    bool isInitialized() const override { return m_initialized; }
    // Gives Designer the controls' property sheets.
    void initialize(QDesignerFormEditorInterface *core) override;

private:
    QString m_className;
    QString m_header;
    Factory m_factory;
    QString m_toolTip;
    QIcon m_icon;
    bool m_initialized = false;
};

} // namespace ZunelDesigner
