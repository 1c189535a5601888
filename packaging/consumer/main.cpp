// A host program built against the installed ZunelControls package: it
// creates each control by class and by programmatic identifier, and types
// into one. Exits non-zero on the first thing that does not work.

#include <zunel/ConstituentTextBox.h>
#include <zunel/ControlRegistry.h>
#include <zunel/KMText.h>
#include <zunel/QVText.h>
#include <zunel/QVTextArea.h>

#include <QApplication>
#include <QKeyEvent>

#include <cstdio>

static int fail(const char *what)
{
    std::fprintf(stderr, "consumer: %s\n", what);
    return 1;
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget form;

    auto *amount = new KMTextBox::KMText(&form);
    amount->initProperties();
    amount->setZDataType(KMTextBox::KMText::qvInteger);
    new QVTextBox::QVText(&form);
    new QVTextMultiline::QVTextArea(&form);

    const ControlKit::ControlRegistry registry;
    for (const char *progId :
         {"KMTextBox.KMText", "QVTextBox.QVText", "QVTextMultiline.QVTextArea"}) {
        try {
            ControlKit::Control *control = registry.create(QString::fromLatin1(progId), &form);
            control->initProperties();
        } catch (const ControlKit::ControlRegistryError &error) {
            return fail(error.what());
        }
    }

    for (const auto &[key, text] :
         {std::pair{Qt::Key_4, "4"}, {Qt::Key_X, "x"}, {Qt::Key_2, "2"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(amount->textBox(), &press);
    }
    if (amount->Text() != QStringLiteral("42"))
        return fail("typing into a KMText of kind qvInteger did not give 42");
    std::printf("consumer: %d controls created, typed %s\n", int(form.children().size()),
                qPrintable(amount->Text()));
    return 0;
}
