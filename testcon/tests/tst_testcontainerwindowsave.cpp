// The container's window where a save cannot be done: a disk that fills up
// and a form the container could not open again. Kept apart from
// tst_testcontainerwindow, which is long already; it runs in a private
// mount namespace, where its small disks are real tmpfs.

#include "Control.h"
#include "ControlRegistry.h"
#include "DesignForm.h"
#include "FormFile.h"
#include "SmallDisk.h"
#include "TestContainerWindow.h"
#include "Toolbox.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using ControlKit::Control;
using TestContainer::TestContainerWindow;

namespace {

// An unreadable file gives the same empty array as an empty one, so the result serves for
// comparing contents, not for finding out whether a file exists.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the message boxes that open, in turn, with `buttons`, keeping
// their texts.
struct MessageBoxAnswers
{
    // Must exist before the action that opens a box: a modal box can hold that call in its own
    // event loop until it is answered, and only a timer still runs then. The lambda keeps `this`,
    // so the object has to stay where it was built.
    explicit MessageBoxAnswers(QList<QMessageBox::StandardButton> buttons) : buttons(buttons)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The box just clicked can still be the active one at the next tick; without the
            // comparison it would use up the answer meant for the next box.
            if (!box || box == answered || this->buttons.isEmpty())
                return;
            answered = box;
            texts.append(box->text());
            // The text is kept before the answer is taken from the list, so once `buttons` is
            // empty every answered box has its text in `texts`. The box must have the button asked
            // for, as button() gives null otherwise.
            box->button(this->buttons.takeFirst())->click();
        });
        timer.start(10);
    }

    QList<QMessageBox::StandardButton> buttons;
    QStringList texts;
    // A QPointer goes null when its box is deleted, so a later box at the same address is not
    // taken for the answered one.
    QPointer<QMessageBox> answered;
    // Declared last and so destroyed first: no tick can reach the lists once they are gone.
    QTimer timer;
};

// The container's window shown and active, with a saved form of one text box.
struct SavedWindow
{
    explicit SavedWindow(const QString &path)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        window.insertControl(QStringLiteral("KMTextBox.KMText"))
            ->setProperty("Text", QStringLiteral("guardado"));
        // The outcome is kept for the test to check, since a QVERIFY here would only return from
        // the constructor and the test would go on.
        saved = window.saveForm(path, &error);
    }

    // The tests wait for this before sending Ctrl+S or Ctrl+I, as shortcuts work only in an active
    // window.
    bool isActive() { return QTest::qWaitForWindowActive(&window); }
    bool showsUnsaved() const { return window.windowTitle().contains(QStringLiteral(" *")); }

    // Declared before the window, which is built on it and has to be destroyed first.
    const ControlKit::ControlRegistry registry{{QStringLiteral(ZUNEL_CONTROL_DIR)}};
    TestContainerWindow window{registry};
    QString error;
    bool saved = false;
};

} // namespace

class tst_TestContainerWindowSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSaveOntoAFullDiskKeepsTheFormUnsaved_data();
    void aSaveOntoAFullDiskKeepsTheFormUnsaved();
    void aFormTooLargeToOpenIsNotSaved();
    void aFullFormTakesNoMoreControls();
};

void tst_TestContainerWindowSave::aSaveOntoAFullDiskKeepsTheFormUnsaved_data()
{
    QTest::addColumn<qint64>("room");
    QTest::addColumn<bool>("byClosing"); // else by Ctrl+S

    // The room is in bytes and a whole number of pages, as SmallDisk::fill() asks: 8192 is two
    // pages of 4096, so the second row can begin to write the new text but not finish it.
    QTest::newRow("full disk, Ctrl+S") << qint64(0) << false;
    QTest::newRow("a little room, Ctrl+S") << qint64(8192) << false;
    QTest::newRow("full disk, saved on closing") << qint64(0) << true;
}

// The first save happens while the disk still has room, so there is a good file to lose. The disk
// is filled only after the form has changed, and the failed save must leave that file, the window
// and the change as they were.
void tst_TestContainerWindowSave::aSaveOntoAFullDiskKeepsTheFormUnsaved()
{
    QFETCH(qint64, room);
    QFETCH(bool, byClosing);

    SmallDisk disk(1024 * 1024);
    if (!disk.error().isEmpty())
        QSKIP(qPrintable(disk.error()));
    const QString path = disk.filePath(QStringLiteral("formulario.json"));
    SavedWindow shown(path);
    QVERIFY2(shown.saved, qPrintable(shown.error));
    QVERIFY(shown.isActive());
    const QByteArray old = contentsOf(path);

    // A change larger than the room left.
    Control *area = shown.window.insertControl(QStringLiteral("QVTextMultiline.QVTextArea"));
    // 20,000 characters take at least 20,000 bytes in the file, well over the 8192 of the roomiest
    // row.
    area->setProperty("Text", QString(20'000, u'x'));
    QVERIFY(shown.showsUnsaved());
    QVERIFY(disk.fill(room));

    // Closing opens two boxes: the question about unsaved changes, answered with Save, and then
    // the report that the save failed. Ctrl+S opens the report alone.
    MessageBoxAnswers answers(byClosing ? QList{QMessageBox::Save, QMessageBox::Ok}
                                        : QList{QMessageBox::Ok});
    // close() gives false when the window refuses to close, which it must do here or the changes
    // would be lost.
    if (byClosing)
        QVERIFY(!shown.window.close());
    else
        QTest::keySequence(&shown.window, QKeySequence::Save);
    QTRY_VERIFY(answers.buttons.isEmpty());
    if (byClosing)
        QVERIFY(answers.texts.first().contains(QStringLiteral("cambios sin guardar")));
    // The report is the last box in both cases: the second of two on closing, the only one with
    // Ctrl+S.
    const QString message = answers.texts.last();
    QVERIFY2(message.startsWith(QStringLiteral("No se pudo guardar el formulario; sigue abierto, "
                                               "con sus cambios sin guardar.")) &&
                 message.contains(path) &&
                 message.contains(QStringLiteral("no queda espacio en el disco")),
             qPrintable(message));
    QVERIFY(shown.window.isVisible());
    QVERIFY(shown.window.form()->isModified());
    QVERIFY(shown.showsUnsaved());
    QCOMPARE(shown.window.form()->controls().size(), 2);
    // The old bytes are intact and no half-written file stays beside them; the only other name is
    // the filler that fill() wrote.
    QCOMPARE(contentsOf(path), old);
    QCOMPARE(disk.files(),
             (QStringList{QStringLiteral("formulario.json"), QStringLiteral("relleno")}));
    // Nothing more to ask when the test closes the window.
    shown.window.form()->setModified(false);
}

// A form the container would refuse to open is refused when saving, before the good file is
// touched. The message has to name the file, the control (counted from 1), the property and the
// length found.
void tst_TestContainerWindowSave::aFormTooLargeToOpenIsNotSaved()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("formulario.json"));
    SavedWindow shown(path);
    QVERIFY2(shown.saved, qPrintable(shown.error));
    QVERIFY(shown.isActive());
    const QByteArray old = contentsOf(path);

    // One character over the limit: the message quotes 1000001, so a text of 1,000,000 is the
    // longest allowed.
    shown.window.form()->controls().first()->setProperty(
        "Text", QString(ControlKit::FormFile::kMaxTextLength + 1, u'a'));
    MessageBoxAnswers answers({QMessageBox::Ok});
    QTest::keySequence(&shown.window, QKeySequence::Save);
    QTRY_VERIFY(answers.buttons.isEmpty());
    const QString message = answers.texts.first();
    QVERIFY2(message.contains(path) &&
                 message.contains(QStringLiteral("no se podría volver a abrir, porque en el "
                                                 "control 1, la propiedad \"Text\" tiene un "
                                                 "texto de 1000001 caracteres")),
             qPrintable(message));
    QVERIFY(shown.showsUnsaved());
    QCOMPARE(contentsOf(path), old);
    shown.window.form()->setModified(false);
}

void tst_TestContainerWindowSave::aFullFormTakesNoMoreControls()
{
    // As many controls as a form file may hold, opened as the user opens one.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lleno.json"));
    QByteArray controls;
    // Counting from 1 gives the names K1 to K10000, and the comma goes before every control but
    // the first, since JSON allows none after the last.
    for (qsizetype i = 1; i <= ControlKit::FormFile::kMaxControls; ++i) {
        if (i > 1)
            controls += ',';
        controls += R"({"progId": "KMTextBox.KMText", "name": "K)" + QByteArray::number(i) +
                    R"(", "left": 0, "top": 0, "width": 100, "height": 20, "properties": []})";
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "zunel-form", "controls": [)" + controls + "]}");
    file.close();

    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    TestContainerWindow window(registry);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QString error;
    QVERIFY2(window.openForm(path, &error), qPrintable(error));
    QVERIFY(window.form()->isFull());

    // Ctrl+I inserts the toolbox's current control.
    window.toolbox()->setCurrentRow(0);
    MessageBoxAnswers answers({QMessageBox::Ok});
    QTest::keyClick(&window, Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY(answers.buttons.isEmpty());
    QCOMPARE(answers.texts.first(),
             QStringLiteral("El formulario ya tiene 10000 controles, el máximo que "
                            "admite un formulario guardado. No se ha insertado el "
                            "control."));
    // The refused insertion leaves the count at the limit and does not mark the form as modified.
    QCOMPARE(window.form()->controls().size(), ControlKit::FormFile::kMaxControls);
    QVERIFY(!window.form()->isModified());

    // With one removed there is room for one again.
    window.form()->removeControl(window.form()->controls().last());
    // 10000 less one is 9999, so one insertion is accepted and fills the form again. A form
    // exactly at the limit can still be saved.
    QVERIFY(window.insertControl(QStringLiteral("QVTextBox.QVText")));
    QVERIFY(window.form()->isFull());
    QVERIFY2(window.saveForm(path, &error), qPrintable(error));
}

QTEST_MAIN(tst_TestContainerWindowSave)
#include "tst_testcontainerwindowsave.moc"
