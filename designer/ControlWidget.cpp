/*
 * Presents one control to Qt Designer. The constructor reads the tool tip and picture, domXml
 * describes a fresh widget for a drop, and createWidget builds the real one. Both go through the
 * same factory, but the sample in domXml is only measured and then deleted, without a site or
 * initial properties.
 */
#include "ControlWidget.h"

#include "Control.h"
#include "ControlRegistry.h"
#include "ControlSheetFactory.h"
#include "DesignTimeSite.h"

#include <QIcon>
#include <QPixmap>

#include <memory>

namespace ZunelDesigner {

ControlWidget::ControlWidget(const QString &className, const QString &header, const QString &progId,
                             Factory factory, QObject *parent)
    : QObject(parent), m_className(className), m_header(header), m_factory(std::move(factory))
{
    // The picture and help string live in the control plugin's metadata;
    // reading them loads no plugin.
    if (const auto info = ControlKit::ControlRegistry().find(progId)) {
        // For an identifier the registry does not find, tool tip and icon stay empty and the
        // control is still offered.
        m_toolTip = info->helpString;
        if (const QImage picture = info->toolboxPicture(); !picture.isNull())
            m_icon = QIcon(QPixmap::fromImage(picture));
    }
}

QString ControlWidget::domXml() const
{
    // A new control takes its own design size, as in the classic designer.
    const std::unique_ptr<ControlKit::Control> sample(m_factory(nullptr));
    const QSize size = sample->size();
    const QString shortName = m_className.section(QStringLiteral("::"), -1);
    QString objectName = shortName;
    // KMTextBox::KMText gives the display name KMText and the object name kMText. front() needs a
    // non-empty string, so the class name must not end in "::".
    objectName.front() = objectName.front().toLower();
    return QStringLiteral("<ui language=\"c++\" displayname=\"%5\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n")
        .arg(m_className, objectName)
        .arg(size.width())
        .arg(size.height())
        .arg(shortName);
}

void ControlWidget::initialize(QDesignerFormEditorInterface *core)
{
    if (m_initialized)
        return;
    ControlSheetFactory::registerWith(core);
    m_initialized = true;
}

QWidget *ControlWidget::createWidget(QWidget *parent)
{
    ControlKit::Control *control = m_factory(parent);
    // The site comes before initProperties, so the form's ambient values are there when the
    // properties get their first values.
    DesignTimeSite::attach(control);
    control->initProperties();
    return control;
}

} // namespace ZunelDesigner
