// minimal-host: the smallest host of the Zunel controls. A form window is
// the controls' site; one control is created by class, one by programmatic
// identifier; a KeyPress handler changes the key it is given; the form's
// properties are kept in a property bag file.
//
//   minimal-host [BAG_FILE]

#include <zunel/ControlRegistry.h>
#include <zunel/ControlSite.h>
#include <zunel/KMText.h>
#include <zunel/PropertyBag.h>
#include <zunel/QtTranslation.h>

#include <QApplication>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The form is the site of its controls: it answers their ambient questions
// and hears about every property change.
class Form : public QWidget, public ControlKit::ControlSite
{
public:
    QFont ambientFont() const override { return font(); }
    ControlKit::OleColor ambientBackColor() const override
    {
        return ControlKit::kSystemWindowBackground;
    }
    bool ambientUserMode() const override { return true; } // run time
    void propertyChanged(const QString &) override { m_modified = true; }

    bool isModified() const { return m_modified; }

private:
    bool m_modified = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    ControlKit::installQtSpanishTranslation(application);

    Form form;
    auto *layout = new QVBoxLayout(&form);

    // By class: the header and library of the control's edition.
    auto *amount = new KMTextBox::KMText(&form);
    amount->setSite(&form);
    amount->initProperties();
    amount->setZDataType(KMTextBox::KMText::qvCurrency);
    layout->addWidget(amount);

    // By programmatic identifier: the plugin is found and loaded at run time.
    ControlKit::Control *name = nullptr;
    try {
        name = ControlKit::ControlRegistry().create(QStringLiteral("QVTextBox.QVText"), &form);
    } catch (const ControlKit::ControlRegistryError &error) {
        QMessageBox::critical(nullptr, QStringLiteral("minimal-host"), error.message());
        return 1;
    }
    name->setSite(&form);
    layout->addWidget(name);

    // By-reference events: the handler may change the key or cancel it (0).
    QObject::connect(amount, &KMTextBox::KMText::KeyPress, [](qint16 &keyAscii) {
        if (keyAscii == '.')
            keyAscii = ','; // the decimal key of a Spanish keypad
    });

    // Persistence: each control writes its properties to a bag.
    const QString bagFile = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!bagFile.isEmpty()) {
        QString error;
        if (const auto bag = ControlKit::PropertyBag::loadFromFile(bagFile, &error))
            name->readProperties(*bag);
        else
            name->initProperties();
    } else {
        name->initProperties();
    }

    form.show();
    const int status = application.exec();

    if (!bagFile.isEmpty() && form.isModified()) {
        ControlKit::PropertyBag bag;
        name->writeProperties(bag);
        QString error;
        if (!bag.saveToFile(bagFile, &error))
            qWarning("%s", qPrintable(error));
    }
    return status;
}
