/*
 * Runs ControlRegistry over the real plugin libraries, in their own folder or copied to temporary
 * ones, and checks what it touches as well as what it returns. The files mapped into the process
 * show which libraries were loaded, and an inotify watch counts how often a plugin file is opened;
 * both tie the test to Linux. Mapped libraries belong to the whole process and can outlast the
 * test that loaded them, so the tests that expect a library not to be loaded depend on the order
 * of the slots.
 */
#include "Control.h"
#include "ControlMetadata.h"
#include "ControlRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

using ControlKit::ControlRegistry;
using ControlKit::ControlRegistryError;

namespace {

// The paths come from the build as macros. The tests take the folder of the first one as the
// folder of all three.
const QStringList kPlugins{QStringLiteral(KMTEXTBOX_PLUGIN), QStringLiteral(QVTEXTBOX_PLUGIN),
                           QStringLiteral(QVTEXTAREA_PLUGIN)};

// The files the process has mapped: the libraries it loaded among them.
QByteArray mappedFiles()
{
    // The kernel writes this list anew at each opening, so every call sees the libraries of that
    // moment.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Compares the file name alone, so a copy of the plugin loaded from another folder counts as
// mapped too.
bool isMapped(const QString &path)
{
    return mappedFiles().contains(QFileInfo(path).fileName().toUtf8());
}

// The message create() throws for a control, or an empty string when it creates one.
QString createError(const ControlRegistry &registry, const QString &progId)
{
    try {
        // The control is created without a parent, so it has to be deleted here when creation
        // succeeds.
        delete registry.create(progId);
    } catch (const ControlRegistryError &error) {
        return error.message();
    }
    return {};
}

// Counts the times a file is opened, by anyone, from its creation on.
class OpenCounter
{
public:
    // The file must exist already, since the watch is put on the file and not on its folder. The
    // queue does not block, which lets opens() read until nothing is left instead of waiting for
    // more.
    explicit OpenCounter(const QString &path)
        : m_queue(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          // Closes watched too: the kernel merges an event into an unread
          // one just like it, so opens in a row would count as one.
          m_watch(inotify_add_watch(m_queue, QFile::encodeName(path).constData(),
                                    IN_OPEN | IN_CLOSE))
    {}
    // Closing the queue drops its watch as well.
    ~OpenCounter() { ::close(m_queue); }
    // Both inotify calls return -1 when they fail.
    bool isValid() const { return m_queue >= 0 && m_watch >= 0; }

    // Drains the events waiting in the queue and adds them to a running total, so a later call
    // includes the opens that earlier calls reported.
    int opens()
    {
        // The records are read in place through a pointer, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t read = 0; (read = ::read(m_queue, buffer, sizeof buffer)) > 0;) {
            // One read can return several records, one after the other.
            for (ssize_t at = 0; at < read;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // Closes are in the queue only to keep the opens apart; they are not counted.
                m_opens += (event->mask & IN_OPEN) ? 1 : 0;
                // A record is its header plus `len` bytes of name, so the next one starts after
                // both.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_opens;
    }

private:
    // Declared before the watch because members are initialized in this order and the watch needs
    // the queue.
    int m_queue;
    int m_watch;
    int m_opens = 0;
};

} // namespace

class tst_ControlRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slots in the order they are declared. This one expects none of the plugins
    // to be mapped, so it has to run before those that load them.
    void listsControlsWithoutLoadingThem();
    // Expects the KMTextBox library not to be loaded, so no test before it may create that
    // control.
    void createsOneControlLoadingOnlyItsPlugin();
    void loadsAPluginWithoutCreatingItsControl();
    void readsEachPluginFileOnceToListAndOnceToLoad();
    void missingControlNamesTheFoldersSearched();
    void skipsFilesThatAreNoControlPlugins();
    void searchPathStartsWithTheEnvironment();
    void explicitFoldersIgnoreTheEnvironment();
    void listsOnceAndKeepsWhatItLoaded();
};

void tst_ControlRegistry::listsControlsWithoutLoadingThem()
{
    const ControlRegistry registry({QFileInfo(kPlugins.first()).absolutePath()});
    const QList<ControlKit::ControlInfo> controls = registry.installedControls();
    // Listing decodes no picture: no image format plugin is loaded for it.
    QVERIFY(!mappedFiles().contains("/imageformats/"));

    QStringList progIds;
    // The pictures are asked for only after the check on image formats, which is about the listing
    // alone.
    for (const ControlKit::ControlInfo &info : controls) {
        progIds.append(info.progId);
        QCOMPARE(info.toolboxPicture().size(), QSize(16, 15));
        QVERIFY(!info.helpString.isEmpty());
    }
    // Sorted so that the comparison does not depend on the order of the listing.
    progIds.sort();
    QCOMPARE(progIds,
             (QStringList{"KMTextBox.KMText", "QVTextBox.QVText", "QVTextMultiline.QVTextArea"}));
    // Written in lower case on purpose: a control is found whatever the case of its name.
    const auto first = registry.find(QStringLiteral("qvtextbox.qvtext"));
    QVERIFY(first);
    QCOMPARE(first->className, QStringLiteral("QVText"));
    QCOMPARE(first->typeLibrary, QStringLiteral("QVTextBox"));
    QCOMPARE(first->version, QStringLiteral("2.1"));
    QCOMPARE(first->helpString, QStringLiteral("Zunel QVTextBox Control 1.0"));
    // Comes last so that it also covers the pictures and the find() above: none of them may load a
    // plugin.
    for (const QString &plugin : kPlugins)
        QVERIFY2(!isMapped(plugin), qPrintable(plugin));
}

void tst_ControlRegistry::createsOneControlLoadingOnlyItsPlugin()
{
    const ControlRegistry registry({QFileInfo(kPlugins.first()).absolutePath()});
    QWidget form;
    ControlKit::Control *control =
        registry.create(QStringLiteral("QVTextMultiline.QVTextArea"), &form);
    QVERIFY(control);
    // The form owns the control and deletes it at the end of the test.
    QCOMPARE(control->parentWidget(), &form);
    QCOMPARE(ControlKit::ControlMetadata::progId(*control->metaObject()),
             QStringLiteral("QVTextMultiline.QVTextArea"));
    QVERIFY(isMapped(QStringLiteral(QVTEXTAREA_PLUGIN)));
    QVERIFY(!isMapped(QStringLiteral(KMTEXTBOX_PLUGIN)));
}

void tst_ControlRegistry::loadsAPluginWithoutCreatingItsControl()
{
    QTemporaryDir folder;
    const QString box = folder.filePath(QStringLiteral("libQVTextBoxPlugin.so"));
    // A copy, because the test removes the file further down.
    QVERIFY(QFile::copy(QStringLiteral(QVTEXTBOX_PLUGIN), box));
    const ControlRegistry registry({folder.path()});
    const ControlKit::ControlInfo info = registry.load(QStringLiteral("qvtextbox.qvtext"));
    QCOMPARE(info.progId, QStringLiteral("QVTextBox.QVText"));
    QCOMPARE(info.fileName, box);
    // Looks for the full path, as isMapped() would also accept a library of the same name from
    // another folder.
    QVERIFY(mappedFiles().contains(QFile::encodeName(box)));

    // What load() found creates the control even once the file is gone.
    QVERIFY(QFile::remove(box));
    QWidget form;
    QVERIFY(registry.create(info, &form));
    QCOMPARE(form.findChildren<ControlKit::Control *>().size(), 1);

    // What create() would say, load() says.
    QString message;
    // If load() throws nothing the message stays empty, and the check after the block fails.
    try {
        registry.load(QStringLiteral("Nada.Inexistente"));
    } catch (const ControlRegistryError &error) {
        message = error.message();
    }
    QVERIFY(!message.isEmpty());
    QCOMPARE(message, createError(registry, QStringLiteral("Nada.Inexistente")));
}

void tst_ControlRegistry::readsEachPluginFileOnceToListAndOnceToLoad()
{
    QTemporaryDir folder;
    const QString box = folder.filePath(QStringLiteral("libQVTextBoxPlugin.so"));
    QVERIFY(QFile::copy(QStringLiteral(QVTEXTBOX_PLUGIN), box));
    // Watched from here on, so the opens made by the copy itself are not counted.
    OpenCounter counter(box);
    QVERIFY(counter.isValid());

    const ControlRegistry registry({folder.path()});
    QCOMPARE(registry.installedControls().size(), 1);
    QCOMPARE(counter.opens(), 1);
    QWidget form;
    registry.create(QStringLiteral("QVTextBox.QVText"), &form);
    // A second control of the same kind must not open the file again: the total stays at 2.
    registry.create(QStringLiteral("QVTextBox.QVText"), &form);
    QCOMPARE(counter.opens(), 2); // the listing's metadata, then the library's load
}

void tst_ControlRegistry::missingControlNamesTheFoldersSearched()
{
    const QTemporaryDir empty;
    // One folder is empty and the other holds plugins without this control; the message has to
    // name both.
    const ControlRegistry registry({empty.path(), QFileInfo(kPlugins.first()).absolutePath()});
    const QString message = createError(registry, QStringLiteral("Nada.Inexistente"));
    QVERIFY2(message.contains(QStringLiteral("\"Nada.Inexistente\"")), qPrintable(message));
    QVERIFY2(message.contains(empty.path()), qPrintable(message));
    QVERIFY2(message.contains(QFileInfo(kPlugins.first()).absolutePath()), qPrintable(message));
}

// Puts two damaged files beside a good plugin: one with only the first bytes of a library, one cut
// off after 512 bytes. The listing must pass over both and still find the good one.
void tst_ControlRegistry::skipsFilesThatAreNoControlPlugins()
{
    QTemporaryDir folder;
    QFile broken(folder.filePath(QStringLiteral("libBrokenPlugin.so")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The literal is split because the E that follows is a hexadecimal digit and would be read as
    // part of the escape.
    broken.write("\x7f"
                 "ELF not really a library");
    broken.close();
    QFile truncated(folder.filePath(QStringLiteral("libTruncatedPlugin.so")));
    QFile source(QStringLiteral(KMTEXTBOX_PLUGIN));
    QVERIFY(source.open(QIODevice::ReadOnly) && truncated.open(QIODevice::WriteOnly));
    truncated.write(source.read(512));
    // Closed here so that the bytes are on disk before the registry reads them.
    truncated.close();
    QVERIFY(QFile::copy(QStringLiteral(QVTEXTBOX_PLUGIN),
                        folder.filePath(QStringLiteral("libQVTextBoxPlugin.so"))));

    const ControlRegistry registry({folder.path()});
    const QList<ControlKit::ControlInfo> controls = registry.installedControls();
    QCOMPARE(controls.size(), 1);
    QCOMPARE(controls.first().progId, QStringLiteral("QVTextBox.QVText"));
    // The truncated file was a KMTextBox plugin, so that control has to be reported as missing.
    QVERIFY(createError(registry, QStringLiteral("KMTextBox.KMText")).contains(folder.path()));
}

void tst_ControlRegistry::searchPathStartsWithTheEnvironment()
{
    qputenv("ZUNEL_CONTROL_PATH", "/opt/uno:/opt/dos");
    const QStringList path = ControlRegistry::defaultSearchPath();
    // Unset before the comparisons: a failed one returns at once and would leave the variable set
    // for the tests that follow.
    qunsetenv("ZUNEL_CONTROL_PATH");
    // Two folders from the variable, one beside the library and one of the build tree.
    QCOMPARE(path.size(), 4);
    QCOMPARE(path.mid(0, 2), (QStringList{"/opt/uno", "/opt/dos"}));
    // Next the folder beside the library itself, then, in a build tree, the
    // build's plugin folder.
    QCOMPARE(path.at(2), QFileInfo(QStringLiteral(CONTROLKIT_LIBRARY)).canonicalPath() +
                             QStringLiteral("/zunel/controls"));
    QCOMPARE(path.last(), QFileInfo(kPlugins.first()).absolutePath());
}

void tst_ControlRegistry::explicitFoldersIgnoreTheEnvironment()
{
    QTemporaryDir empty;
    // Names the folder that does hold the plugins, so a registry that read the variable would list
    // them.
    qputenv("ZUNEL_CONTROL_PATH", QFile::encodeName(QFileInfo(kPlugins.first()).absolutePath()));
    const ControlRegistry registry({empty.path()});
    // The results are kept in variables so that the environment can be restored before anything is
    // compared.
    const bool listedNothing = registry.installedControls().isEmpty();
    const QString message = createError(registry, QStringLiteral("KMTextBox.KMText"));
    qunsetenv("ZUNEL_CONTROL_PATH");
    QCOMPARE(registry.searchPath(), QStringList{empty.path()});
    QVERIFY(listedNothing);
    QVERIFY2(message.contains(empty.path()), qPrintable(message));
}

void tst_ControlRegistry::listsOnceAndKeepsWhatItLoaded()
{
    // A plugin copied in after the first listing is seen by the next registry
    // only; one removed after its first control still creates the next.
    QTemporaryDir folder;
    const QString area = folder.filePath(QStringLiteral("libQVTextAreaPlugin.so"));
    QVERIFY(QFile::copy(QStringLiteral(QVTEXTAREA_PLUGIN), area));
    const ControlRegistry registry({folder.path()});
    // Copied before either one has listed anything. The copy is first asked after the folder has
    // changed and must still give the old listing, so the two share it.
    const ControlRegistry copy = registry;
    QCOMPARE(registry.installedControls().size(), 1);
    // Loads the library while its file is still there.
    delete registry.create(QStringLiteral("QVTextMultiline.QVTextArea"));

    QVERIFY(QFile::copy(QStringLiteral(QVTEXTBOX_PLUGIN),
                        folder.filePath(QStringLiteral("libQVTextBoxPlugin.so"))));
    QVERIFY(QFile::remove(area));
    // Still the text area, although its file is gone and another plugin has arrived.
    QCOMPARE(registry.installedControls().size(), 1);
    QCOMPARE(copy.installedControls().size(), 1);
    QVERIFY(!registry.find(QStringLiteral("QVTextBox.QVText")));
    std::unique_ptr<ControlKit::Control> control(
        copy.create(QStringLiteral("QVTextMultiline.QVTextArea")));
    QVERIFY(control);

    const ControlRegistry next({folder.path()});
    // Again one control, but the other one: this registry lists the folder as it is now.
    QCOMPARE(next.installedControls().size(), 1);
    QVERIFY(next.find(QStringLiteral("QVTextBox.QVText")));
}

QTEST_MAIN(tst_ControlRegistry)
#include "tst_controlregistry.moc"
