/*
 * Opens message boxes through QtMessageBox::show on an offscreen display and checks their text,
 * wrapping, size and lifetime. Since show() blocks until its box is closed, whileShown starts a
 * timer beforehand; the timer finds the open box, hands it to the test's callback and clicks OK.
 * Callbacks copy what they see into locals, and most checks run on those copies once show() has
 * returned. Wrapping is judged by laying the label's text out again in wrapFault, and Qt's own
 * sizing comes from a plain QMessageBox holding the same message. The main function must describe
 * the screen and select the platform before it creates the application.
 */
#include "QtMessageBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <functional>

using Installer::QtMessageBox;

namespace {

// Ends in a space, so a folder can be appended directly.
const QString kNoSetup =
    QStringLiteral("No se encontró ningún programa de Instalación en la carpeta ");

// Finds the box among the application's top-level widgets, since show() hands out no pointer to
// it. Hidden boxes are passed over, so null means that none is on screen. A test's own comparison
// box would match too, so it must not be visible while whileShown runs.
QMessageBox *openMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Looks the label up by the object name QMessageBox gives it internally, as there is no public
// accessor. The result is null if no child has that name.
QLabel *messageLabel(QMessageBox *box)
{
    return box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
}

// Shows the text as the launcher does, lets `read` look at the open box, and
// closes it with its OK button. False if no box was ever open.
bool whileShown(const QString &text, const std::function<void(QMessageBox *)> &read)
{
    bool opened = false;
    QTimer reader;
    // An interval of zero fires whenever the event loop has nothing else to do, so the box is read
    // soon after show() enters its loop.
    reader.setInterval(0);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        QMessageBox *box = openMessageBox();
        // Ticks before the box is visible do nothing and leave the timer running for another try.
        if (!box || opened)
            return;
        // Set before the callback runs, because the callback may process events itself; a tick
        // arriving then must not read or click a second time.
        opened = true;
        read(box);
        box->button(QMessageBox::Ok)->click();
    });
    reader.start();
    // Blocks here while the timer does its work. The lambda's references stay valid because the
    // timer is destroyed when this function returns.
    QtMessageBox().show(text, QStringLiteral("InstZunel"));
    return opened;
}

// What goes wrong when the text is laid out as a label lays out its text, each
// paragraph word-wrapped in the font at the width: the first path broken
// across lines, or a line wider than the width. Empty if nothing does.
QString wrapFault(const QString &text, const QFont &font, int width, const QStringList &paths)
{
    // A QTextLayout handles one paragraph, so each piece between line feeds is laid out separately
    // and positions below count from the start of that piece.
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QList<int> lineStarts;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            lineStarts.append(line.textStart());
            // The width decides how much text this line takes, so it must be set before the next
            // createLine() can know where to begin.
            line.setLineWidth(width);
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            // Word wrapping never splits a word, so one that is too long sticks out past the width
            // instead of moving to a new line.
            if (layout.lineAt(i).naturalTextWidth() > width)
                return QStringLiteral("a line wider than %1 px").arg(width);
        }
        for (const QString &path : paths) {
            // Checks every occurrence, as a path may stand more than once in a paragraph.
            for (qsizetype at = paragraph.indexOf(path); at >= 0;
                 at = paragraph.indexOf(path, at + 1)) {
                for (const int lineStart : std::as_const(lineStarts)) {
                    // A line starting strictly inside the path means it was broken. In "ver D:\A
                    // B" the path covers positions 4 to 9: a line starting at 9 splits it, while
                    // one starting at 4 merely puts the whole path on a new line.
                    if (lineStart > at && lineStart < at + path.size())
                        return path;
                }
            }
        }
    }
    return {};
}

QString wrapFault(const QLabel *label, const QStringList &paths)
{
    // Uses the contents rectangle, which leaves out the label's frame and margins, as the width
    // available to the text.
    return wrapFault(label->text(), label->font(), label->contentsRect().width(), paths);
}

// How the label wraps its text when it paints it: a label whose text can be
// selected paints it through a text document of its own, any other at words.
QTextOption::WrapMode paintedWrap(QLabel *label)
{
    // Rendering the label makes it lay out its text first, so the document looked up next carries
    // the options used for painting.
    label->grab();
    if (const auto *document = label->findChild<QTextDocument *>())
        return document->defaultTextOption().wrapMode();
    return QTextOption::WordWrap;
}

// The width QMessageBox on its own gives the text of a plain-text box.
int qtsOwnTextWidth(const QString &message)
{
    QMessageBox plain(QMessageBox::NoIcon, QStringLiteral("InstZunel"), message);
    plain.setTextFormat(Qt::PlainText);
    // QMessageBox settles its size when it is shown, so the label's width means nothing before
    // this. The box is destroyed on return and cannot be mistaken for the launcher's.
    plain.show();
    return messageLabel(&plain)->contentsRect().width();
}

// Describes the geometry for the failure messages of the screen checks.
QString placed(const QRect &box, const QRect &screen)
{
    return QStringLiteral("box %1 px wide at %2, screen %3 px wide")
        .arg(box.width())
        .arg(box.x())
        .arg(screen.width());
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test whose name it extends.
class tst_QtMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheTextUntilClosed_data();
    void showsTheTextUntilClosed();
    void keepsPathsOnOneLine_data();
    void keepsPathsOnOneLine();
    void sizesBoxesWithoutBrokenPathsAsQtDoes_data();
    void sizesBoxesWithoutBrokenPathsAsQtDoes();
    void staysOnTheScreenWhenAPathIsWiderThanIt();
    void outlivesTheWindowItStandsOver();
};

void tst_QtMessageBox::showsTheTextUntilClosed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("one line") << "Inserte el disco de Oru en la unidad."
                              << "Inserte el disco de Oru en la unidad.";
    QTest::newRow("two lines") << "No se encontró el programa.\nCompruebe el disco."
                               << "No se encontró el programa.\nCompruebe el disco.";
    // Each carriage return becomes one line feed, so two in a row keep their blank line.
    QTest::newRow("CR line breaks") << "No se encontró el programa.\r\rCompruebe el disco."
                                    << "No se encontró el programa.\n\nCompruebe el disco.";
    QTest::newRow("markup shown as written") << "Pulse <b>Aceptar</b> & siga"
                                             << "Pulse <b>Aceptar</b> & siga";
}

void tst_QtMessageBox::showsTheTextUntilClosed()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    QString title;
    QString seenText;
    // These starting values differ from the expected ones, so a box that was never read cannot
    // pass.
    Qt::TextFormat format = Qt::AutoText;
    QList<QMessageBox::StandardButton> buttons;
    bool modal = false;
    const bool opened = whileShown(text, [&](QMessageBox *box) {
        title = box->windowTitle();
        seenText = box->text();
        format = box->textFormat();
        for (QAbstractButton *button : box->buttons())
            buttons.append(box->standardButton(button));
        modal = box->isModal();
    });

    // show() returned, so the box was closed, and only by the reader's click.
    QVERIFY(opened);
    QCOMPARE(title, QStringLiteral("InstZunel"));
    QCOMPARE(seenText, shown);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(modal);
    QVERIFY(!openMessageBox());
}

void tst_QtMessageBox::keepsPathsOnOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("paths");

    // Each of these folders contains spaces, where word wrapping could split it.
    for (const char *folder : {"D:\\Programas\\Oru\\Win Oru", "D:\\Programas\\Cierre por Estacion",
                               "D:\\Programas\\TLE Clientes Publicos",
                               "D:\\Programas\\Contabilidad General\\Datos del Ejercicio Anterior"})
        QTest::addRow("%s", folder)
            << kNoSetup + QString::fromLatin1(folder) << QStringList{QString::fromLatin1(folder)};
    // Words wider than QMessageBox lets a box be, with and without a path.
    const QString wide = QStringLiteral(
        "D:\\Programas\\Contabilidad\\EjercicioAnterior\\CopiasDeSeguridad\\"
        "ClientesPublicosYPrivados\\OficinaCentral\\FacturasEmitidas\\PendientesDeCobro\\"
        "DocumentosEscaneados");
    // This path has no spaces, so it forms a single word that has to fit on one line.
    QTest::newRow("a path wider than Qt's limit") << kNoSetup + wide << QStringList{wide};
    // With no paths listed, the only fault wrapFault can report here is a line that is too wide.
    QTest::newRow("a word wider than Qt's limit")
        << "No se encontró el archivo CopiasDeSeguridadDelEjercicioAnteriorDeLosClientes"
           "PublicosYPrivadosDeLaOficinaCentralConLasFacturasPendientesDeCobroDelUltimoTrimestre"
           "YDeLosAnteriores.zip en el disco."
        << QStringList{};
    QTest::newRow("at a line's end before a full stop")
        << "No se pudo iniciar el programa de instalación que se encuentra en "
           "D:\\Programas\\Cierre por Estacion\\SETUP.EXE.\r\rCompruebe el disco."
        << QStringList{"D:\\Programas\\Cierre por Estacion\\SETUP.EXE"};
    QTest::newRow("mid-sentence before a comma")
        << "El instalador de los componentes comunes de Zunel, "
           "E:\\Instalar Componentes Zunel.exe, es un programa de Windows que se inicia con Wine."
        << QStringList{"E:\\Instalar Componentes Zunel.exe"};
    QTest::newRow("mid-sentence before a full stop")
        << "No se pudo copiar la carpeta C:\\Archivos de programa\\Zunel\\Datos Comunes. "
           "Compruebe que queda espacio libre en el disco."
        << QStringList{"C:\\Archivos de programa\\Zunel\\Datos Comunes"};
    QTest::newRow("several paths")
        << "No se pudo copiar D:\\Programas\\Cierre por Estacion\\LEAME.TXT, ni "
           "D:\\Programas\\TLE Clientes Publicos\\LEAME.TXT, en la carpeta "
           "C:\\Archivos de programa\\Zunel Comun"
        << QStringList{"D:\\Programas\\Cierre por Estacion\\LEAME.TXT",
                       "D:\\Programas\\TLE Clientes Publicos\\LEAME.TXT",
                       "C:\\Archivos de programa\\Zunel Comun"};
    QTest::newRow("markup around a path")
        << "Pulse <Aceptar> para instalar el programa desde la carpeta "
           "D:\\Programas\\TLE Clientes Publicos"
        << QStringList{"D:\\Programas\\TLE Clientes Publicos"};
}

void tst_QtMessageBox::keepsPathsOnOneLine()
{
    QFETCH(QString, text);
    QFETCH(QStringList, paths);

    // Works on a copy, so show() still receives the carriage returns while the expected message
    // has line feeds.
    const QString message = QString(text).replace(u'\r', u'\n');
    // Measured before the launcher's box opens, so the comparison box is already gone when the
    // timer looks for a visible one.
    const int qtsWidth = qtsOwnTextWidth(message);
    QString shown;
    QString copied;
    QString spoken;
    QString faultWhenShown;
    QString faultOnePixelNarrower;
    QString faultAfterRelayout;
    QTextOption::WrapMode wrap = QTextOption::NoWrap;
    int width = 0;
    QRect box;
    QRect screen;
    // Keeps text copied by an earlier row from passing for this row's copy.
    QGuiApplication::clipboard()->clear();
    QVERIFY(whileShown(text, [&](QMessageBox *messageBox) {
        QLabel *label = messageLabel(messageBox);
        if (!label)
            return;
        shown = label->text();
        // Selects and copies as a user would, which works only if the label lets its text be
        // selected.
        label->setSelection(0, int(shown.size()));
        QTest::keySequence(label, QKeySequence::Copy);
        copied = QGuiApplication::clipboard()->text();
        if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label))
            spoken = accessible->text(QAccessible::Name);
        faultWhenShown = wrapFault(label, paths);
        wrap = paintedWrap(label);
        width = label->contentsRect().width();
        // Lays the same text out one pixel narrower to see whether the width is the least that
        // works. If the label is 612 pixels wide, a fault at 611 shows that none was wasted.
        faultOnePixelNarrower = wrapFault(shown, label->font(), width - 1, paths);
        box = messageBox->frameGeometry();
        screen = messageBox->screen()->availableGeometry();
        // QMessageBox sizes itself again on every layout request.
        QEvent relayout(QEvent::LayoutRequest);
        // sendEvent delivers at once, so the next check already sees any new size.
        QCoreApplication::sendEvent(messageBox, &relayout);
        faultAfterRelayout = wrapFault(label, paths);
    }));

    // The text is the message itself, to the eye, the clipboard and a screen
    // reader alike: no character is added or swapped to hold a path together.
    QCOMPARE(shown, message);
    QCOMPARE(copied, message);
    QCOMPARE(spoken, message);
    // Held together by the box's width alone, and no wider than that takes.
    QCOMPARE(faultWhenShown, QString());
    QCOMPARE(wrap, QTextOption::WordWrap);
    QCOMPARE(faultAfterRelayout, QString());
    // Passes if the box kept Qt's own width or if one pixel less would cause a fault; a box
    // widened further than needed fails.
    QVERIFY2(
        width == qtsWidth || !faultOnePixelNarrower.isEmpty(),
        qPrintable(QStringLiteral("%1 px wide, Qt's own width %2 px").arg(width).arg(qtsWidth)));
    QVERIFY2(screen.contains(box), qPrintable(placed(box, screen)));
}

void tst_QtMessageBox::sizesBoxesWithoutBrokenPathsAsQtDoes_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("short") << "Inserte el disco de Oru en la unidad.";
    QTest::newRow("short with a path") << "Inserte el disco en D:\\Oru";
    QTest::newRow("long without a path")
        << "El programa de instalación no se pudo iniciar porque el sistema no tiene memoria "
           "suficiente. Cierre otros programas y vuelva a intentarlo.";
}

void tst_QtMessageBox::sizesBoxesWithoutBrokenPathsAsQtDoes()
{
    QFETCH(QString, text);

    QSize launchers;
    QVERIFY(whileShown(text, [&](QMessageBox *box) { launchers = box->size(); }));
    QMessageBox plain(QMessageBox::NoIcon, QStringLiteral("InstZunel"), text);
    plain.setTextFormat(Qt::PlainText);
    // Shown only after whileShown has returned, so the timer could not pick this box instead of
    // the launcher's.
    plain.show();

    QCOMPARE(launchers, plain.size());
    // On 1920 available pixels this allows at most 960, so these messages must not stretch the
    // box.
    QVERIFY(launchers.width() <= plain.screen()->availableGeometry().width() / 2);
}

void tst_QtMessageBox::staysOnTheScreenWhenAPathIsWiderThanIt()
{
    const QString folder = QStringLiteral(
        "D:\\Programas de la Empresa\\Departamento de Contabilidad General\\"
        "Copias de Seguridad del Ejercicio Anterior\\Datos de los Clientes Publicos y "
        "Privados de la Oficina Central\\Facturas Emitidas y Recibidas Pendientes de Cobro\\"
        "Documentos Escaneados por el Departamento de Administracion de la Empresa\\"
        "Correspondencia con los Proveedores Nacionales y Extranjeros del Ultimo Trimestre");
    QRect box;
    QRect screen;
    QString shown;
    QVERIFY(whileShown(kNoSetup + folder, [&](QMessageBox *messageBox) {
        box = messageBox->frameGeometry();
        screen = messageBox->screen()->availableGeometry();
        if (QLabel *label = messageLabel(messageBox))
            shown = label->text();
    }));

    // Checks the test's own premise: in the application font the path must really exceed the
    // screen, or the checks below would prove nothing.
    QVERIFY2(QFontMetrics(QApplication::font()).horizontalAdvance(folder) > screen.width(),
             qPrintable(placed(box, screen)));
    QCOMPARE(shown, kNoSetup + folder);
    QVERIFY2(screen.contains(box), qPrintable(placed(box, screen)));
    // As wide as the screen lets it be, to break the path as little as it can.
    QCOMPARE(box.width(), screen.width());
}

void tst_QtMessageBox::outlivesTheWindowItStandsOver()
{
    // Allocated on the heap because WA_DeleteOnClose makes Qt delete the window when it closes.
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QApplication::setActiveWindow(window);
    // The window must be active before the message opens, since the test expects the box to take
    // it as its transient parent.
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QPointer<QWidget> over(window);

    // The window goes while its message is open, as a timer of its own
    // could close it; the box stood above it, and stays open.
    bool transient = false;
    QVERIFY(whileShown(QStringLiteral("No se pudo iniciar su instalador."), [&](QMessageBox *box) {
        // Read before closing, while the window and its handle still exist.
        transient = box->windowHandle()->transientParent() == window->windowHandle();
        window->close();
        // Deletion on close is deferred, so this keeps processing events until the QPointer turns
        // null. A failure leaves just the callback, and whileShown still closes the box.
        QTRY_VERIFY(over.isNull());
        QVERIFY(box->isVisible());
    }));
    QVERIFY(transient);
}

// The tests run on a screen as wide as most desktops'; wider than the 1000
// pixels to which QMessageBox limits itself.
int main(int argc, char *argv[])
{
    // Lives until main returns, so the configuration file is there for the whole run and is
    // removed afterwards.
    QTemporaryDir directory;
    const QString config = directory.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "Escritorio", "x": 0, "y": 0,)"
                   R"( "width": 1920, "height": 1080, "logicalDpi": 96,)"
                   R"( "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    // Closing flushes the text to disk before the platform plugin reads it.
    file.close();
    // The platform is chosen while QApplication is constructed, so the variable must be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));

    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_QtMessageBox test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtmessagebox.moc"
