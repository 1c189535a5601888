#pragma once

// The Qt Designer plugin of the Zunel controls: KMText, QVText and
// QVTextArea in the widget box's "Zunel" group.

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

namespace ZunelDesigner {

class ZunelWidgets : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit ZunelWidgets(QObject *parent = nullptr);

    QList<QDesignerCustomWidgetInterface *> customWidgets() const override { return m_widgets; }

private:
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};

} // namespace ZunelDesigner
