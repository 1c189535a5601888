// A host program built against the installed ZunelControls package: it
// creates each control by class and by programmatic identifier, types into
// one, and fills in a Designer form compiled by uic. Its argument is the
// install prefix the controls must come from. Exits non-zero on the first
// thing that does not work.

#include "ui_CustomerForm.h"

#include <zunel/ControlRegistry.h>
#include <zunel/KMText.h>
#include <zunel/QVText.h>
#include <zunel/QVTextArea.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>

#include <cstdio>

static int fail(const QString &what)
{
    std::fprintf(stderr, "consumer: %s\n", qPrintable(what));
    return 1;
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 2)
        return fail(QStringLiteral("usage: zunel-consumer <install prefix>"));
    const QString prefix = QDir(QString::fromLocal8Bit(argv[1])).canonicalPath();
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    QWidget form;

    // Created by class: usable at once, without initProperties or a site.
    auto *amount = new KMTextBox::KMText(&form);
    if (!amount->Text().isEmpty())
        return fail(QStringLiteral("a new KMText shows \"%1\"").arg(amount->Text()));
    amount->setZDataType(KMTextBox::KMText::qvInteger);
    new QVTextBox::QVText(&form);
    new QVTextMultiline::QVTextArea(&form);

    const ControlKit::ControlRegistry registry;
    for (const char *progId :
         {"KMTextBox.KMText", "QVTextBox.QVText", "QVTextMultiline.QVTextArea"}) {
        try {
            const auto info = registry.find(QString::fromLatin1(progId));
            if (info && !QFileInfo(info->fileName).canonicalFilePath().startsWith(prefix + u'/'))
                return fail(QStringLiteral("%1 comes from %2, not from the install")
                                .arg(QLatin1StringView(progId), info->fileName));
            ControlKit::Control *control = registry.create(QString::fromLatin1(progId), &form);
            control->initProperties();
        } catch (const ControlKit::ControlRegistryError &error) {
            return fail(error.message());
        }
    }

    for (const auto &[key, text] :
         {std::pair{Qt::Key_4, "4"}, {Qt::Key_X, "x"}, {Qt::Key_2, "2"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(amount->focusProxy(), &press);
    }
    if (amount->Text() != QStringLiteral("42"))
        return fail(QStringLiteral("typing into a KMText of kind qvInteger did not give 42"));

    // The Designer form: an amount typed into its currency field is shown
    // formatted once the focus moves on.
    QWidget customer;
    Ui::CustomerForm ui;
    ui.setupUi(&customer);
    // uic sets the design-time-only properties before the form is shown.
    if (!ui.kmtLimite->ZRequired() || ui.kmtLimite->ZMsgName() != QStringLiteral("límite de crédito") ||
        ui.qvtCodigo->ZDataType() != QVTextBox::QVText::qvLongNoSign)
        return fail(QStringLiteral("the form's design-time properties did not reach its controls"));
    customer.show();
    QApplication::setActiveWindow(&customer);
    if (!QTest::qWaitForWindowActive(&customer))
        return fail(QStringLiteral("the customer form did not become active"));
    ui.kmtLimite->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(ui.kmtLimite->focusProxy(), QStringLiteral("1234,5"));
    QTest::keyClick(ui.kmtLimite->focusProxy(), Qt::Key_Tab);
    if (ui.kmtLimite->Text() != QStringLiteral("1.234,50"))
        return fail(QStringLiteral("the form's credit limit shows \"%1\", not \"1.234,50\"")
                        .arg(ui.kmtLimite->Text()));
    if (!ui.qvaNotas->hasFocus())
        return fail(QStringLiteral("Tab did not move from the credit limit to the notes"));

    std::printf("consumer: %d controls created, typed %s; form shows %s\n",
                int(form.children().size()), qPrintable(amount->Text()),
                qPrintable(ui.kmtLimite->Text()));
    return 0;
}
