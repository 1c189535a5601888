// A host form for the AT-SPI test (tst_atspiform.py): each control type
// with fields named in each way a host names one, shown in a window, and
// driven by commands on standard input, one a line, each answered "ok":
//   type <field> <text>   focuses the field, types the text and leaves it with Tab
//   set <field> <text>    sets the field's text by code
//   name <field> <text>   sets the control's own accessible name
//   required <field> 0|1  sets ZRequired (the text area takes it at run time)
// A field is its control type and its place on the form ("KMText.date").
// The argument is the region (es_ES, en_US).

#include "KMText.h"
#include "QVText.h"
#include "QVTextArea.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QSocketNotifier>
#include <QTest>
#include <QTextStream>

#include <cstdio>

using TextKit::TextControl;

namespace {

// The widget that takes the focus for `control`.
QWidget *editorOf(TextControl *control)
{
    QWidget *editor = control;
    while (editor->focusProxy())
        editor = editor->focusProxy();
    return editor;
}

class Host
{
public:
    Host()
    {
        m_window.setWindowTitle(QStringLiteral("Formulario accesible"));
        m_layout = new QFormLayout(&m_window);
        addType<KMTextBox::KMText>(QStringLiteral("KMText"));
        addType<QVTextBox::QVText>(QStringLiteral("QVText"));
        addType<QVTextMultiline::QVTextArea>(QStringLiteral("QVTextArea"));
    }

    bool show()
    {
        m_window.show();
        m_window.activateWindow();
        return QTest::qWaitForWindowActive(&m_window);
    }

    bool run(const QString &line)
    {
        const QString command = line.section(u' ', 0, 0);
        TextControl *control = m_fields.value(line.section(u' ', 1, 1));
        const QString argument = line.section(u' ', 2);
        if (!control)
            return false;
        if (command == u"type") {
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(editorOf(control), argument);
            QTest::keyClick(editorOf(control), Qt::Key_Tab);
        } else if (command == u"set") {
            control->setText(argument);
        } else if (command == u"name") {
            control->setAccessibleName(argument);
        } else if (command == u"required") {
            return control->setZRequired(argument == u"1");
        } else {
            return false;
        }
        return true;
    }

private:
    template <class Control>
    void addType(const QString &type)
    {
        // Named by its buddy label, whatever its message name.
        Control *labelled = add<Control>(type, QStringLiteral("labelled"),
                                         QStringLiteral("&Fecha de alta ") + type);
        labelled->setZMsgName(QStringLiteral("Alta"));
        // Its own name outweighs its label's.
        add<Control>(type, QStringLiteral("own"), QStringLiteral("&Etiqueta ") + type)
            ->setAccessibleName(QStringLiteral("Código postal ") + type);
        // Only its message name.
        add<Control>(type, QStringLiteral("message"), QString())
            ->setZMsgName(QStringLiteral("Observaciones ") + type);
        add<Control>(type, QStringLiteral("required"), QStringLiteral("&Teléfono ") + type)
            ->setZRequired(true);
        if constexpr (std::is_same_v<Control, QVTextMultiline::QVTextArea>) {
            add<Control>(type, QStringLiteral("limited"), QStringLiteral("&Nota ") + type)
                ->setMaxLength(3);
        } else {
            add<Control>(type, QStringLiteral("date"), QStringLiteral("&Nacimiento ") + type)
                ->setZDataType(Control::qvDate);
            Control *amount =
                add<Control>(type, QStringLiteral("number"), QStringLiteral("&Importe ") + type);
            amount->setZDataType(Control::qvDouble);
            amount->setZDecimalPlaces(2);
        }
    }

    template <class Control>
    Control *add(const QString &type, const QString &place, const QString &labelText)
    {
        auto *control = new Control(&m_window);
        control->initProperties();
        m_fields.insert(type + u'.' + place, control);
        if (labelText.isEmpty()) {
            m_layout->addRow(control);
        } else {
            auto *label = new QLabel(labelText, &m_window);
            label->setBuddy(control);
            m_layout->addRow(label, control);
        }
        return control;
    }

    QWidget m_window;
    QFormLayout *m_layout = nullptr;
    QHash<QString, TextControl *> m_fields;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc > 1)
        QLocale::setDefault(QLocale(QString::fromLocal8Bit(argv[1])));
    Host host;
    if (!host.show()) {
        std::fputs("the form's window did not become active\n", stderr);
        return 1;
    }
    QTextStream out(stdout);
    out << "ready" << Qt::endl;

    QTextStream in(stdin);
    QSocketNotifier commands(0, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        const QString line = in.readLine();
        if (line.isNull()) {
            QApplication::quit();
            return;
        }
        out << (host.run(line) ? "ok" : "refused") << Qt::endl;
    });
    return QApplication::exec();
}
