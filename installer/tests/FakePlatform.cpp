/*
 * Answers the code under test from plain public fields and writes down what it was asked. A test
 * fills the fields, runs the code, then compares the recorded lists. Drives and browsers are
 * handed out as objects of the unnamed namespace: a drive carries its own copy of its settings,
 * while a browser writes into its factory's list. Whether a method records before or after it
 * throws decides if a failed call shows up.
 */
#include "FakePlatform.h"

namespace Installer::Fakes {

namespace {

// Holds a copy of the FakeDrive, so later changes to FakeFileSystem::drives don't reach drives
// already handed out.
class RecordedDrive : public Drive
{
public:
    explicit RecordedDrive(const FakeDrive &drive) : m_drive(drive) {}

    qint32 DriveType() const override
    {
        if (m_drive.throwsOnType)
            throw PlatformError(QStringLiteral("DriveType of ") + m_drive.path);
        return m_drive.type;
    }
    bool IsReady() const override
    {
        if (m_drive.throwsOnReady)
            throw PlatformError(QStringLiteral("IsReady of ") + m_drive.path);
        return m_drive.ready;
    }
    QString Path() const override { return m_drive.path; }

private:
    FakeDrive m_drive;
};

class RecordedBrowser : public WebBrowser
{
public:
    RecordedBrowser(QStringList &calls, bool throwsOnNavigate)
        : m_calls(calls), m_throwsOnNavigate(throwsOnNavigate)
    {}
    ~RecordedBrowser() override { m_calls.append(QStringLiteral("released")); }

    void setLeft(int left) override { m_calls.append(QStringLiteral("Left %1").arg(left)); }
    void setTop(int top) override { m_calls.append(QStringLiteral("Top %1").arg(top)); }
    void Navigate2(const QString &address) override
    {
        // Thrown before the append, so a failed navigation leaves no Navigate2 entry.
        if (m_throwsOnNavigate)
            throw PlatformError(QStringLiteral("no browser"));
        m_calls.append(QStringLiteral("Navigate2 ") + address);
    }
    void setVisible(bool visible) override
    {
        m_calls.append(QStringLiteral("Visible ") +
                       (visible ? QStringLiteral("true") : QStringLiteral("false")));
    }

private:
    // Belongs to the factory, which must outlive the browser: even the destructor appends to it.
    QStringList &m_calls;
    bool m_throwsOnNavigate;
};

} // namespace

quint32 FakeWindowsDirectory::GetWindowsDirectoryA(QByteArray &buffer, quint32 size)
{
    ++calls;
    if (throws)
        throw PlatformError(QStringLiteral("no Windows directory"));
    // The NUL needs room too: "C:\WINDOWS" takes 11 bytes and returns 10. With a size of 10 the
    // result is 0 and the buffer stays as it was.
    const QByteArray written = directory + '\0';
    if (quint32(written.size()) > size)
        return 0;
    buffer.replace(0, written.size(), written);
    return quint32(directory.size());
}

void FakeFileSystem::addFile(const QString &path)
{
    m_files.insert(path.toUpper());
    // Splits at the last backslash, so a file under "D:\\" (two backslashes) lands in the folder
    // "D:\". Parent folders aren't registered.
    const qsizetype slash = path.lastIndexOf(u'\\');
    const QString folder = path.left(slash).toUpper();
    m_folders[folder].append(path.mid(slash + 1));
}

void FakeFileSystem::addFolder(const QString &path, const QStringList &files)
{
    // operator[] creates the entry, so a folder without files still exists and lists as empty
    // instead of throwing.
    QStringList &listing = m_folders[path.toUpper()];
    for (const QString &file : files) {
        listing.append(file);
        m_files.insert((path + u'\\' + file).toUpper());
    }
}

void FakeFileSystem::beginLookups()
{
    ++lookupRuns;
    ++openRuns;
}

void FakeFileSystem::endLookups()
{
    --openRuns;
}

bool FakeFileSystem::FileExists(const QString &path)
{
    queries.append(QStringLiteral("FileExists ") + path);
    // Runs can nest, hence a depth and not a flag. The other queries aren't held to this.
    if (openRuns == 0)
        queriesOutsideRuns.append(queries.last());
    if (throwingPaths.contains(path.toUpper()))
        throw PlatformError(QStringLiteral("FileExists ") + path);
    return m_files.contains(path.toUpper());
}

bool FakeFileSystem::FolderExists(const QString &path)
{
    queries.append(QStringLiteral("FolderExists ") + path);
    if (throwingPaths.contains(path.toUpper()))
        throw PlatformError(QStringLiteral("FolderExists ") + path);
    return m_folders.contains(path.toUpper());
}

std::vector<std::unique_ptr<Drive>> FakeFileSystem::Drives()
{
    queries.append(QStringLiteral("Drives"));
    if (throwsOnDrives)
        throw PlatformError(QStringLiteral("no drives"));
    std::vector<std::unique_ptr<Drive>> result;
    for (const FakeDrive &drive : drives)
        result.push_back(std::make_unique<RecordedDrive>(drive));
    return result;
}

void FakeFileSystem::ForEachFileName(const QString &folder,
                                     const std::function<bool(const QString &)> &visit)
{
    queries.append(QStringLiteral("List ") + folder);
    if (throwingPaths.contains(folder.toUpper()))
        throw PlatformError(QStringLiteral("List ") + folder);
    // constFind leaves the map alone, where operator[] would create the missing folder.
    const auto listing = m_folders.constFind(folder.toUpper());
    if (listing == m_folders.cend())
        throw PlatformError(QStringLiteral("no folder ") + folder);
    for (const QString &name : *listing) {
        // Counted before the visitor decides: stopping at the second of three names leaves visited
        // at 2.
        ++visited;
        if (!visit(name))
            return;
    }
}

void FakeProcesses::prepare()
{
    ++prepared;
}

void FakeProcesses::start(const Plan &plan, WindowStyle style, StartWatcher watcher)
{
    // A rejected start changes neither started nor lastWatcher.
    if (throwsOnStart || plan.readiness != Readiness::Ready)
        throw PlatformError(QStringLiteral("cannot start ") + plan.programPath);
    started.append({plan.programPath, style});
    lastWatcher = std::move(watcher);
}

void FakeProcesses::answerLastStart(const QString &refusal)
{
    // Emptied before the call, so a second answer does nothing, and a watcher that starts another
    // program doesn't lose the new watcher.
    if (const StartWatcher watcher = std::exchange(lastWatcher, {}))
        watcher(refusal);
}

std::shared_ptr<const Processes::Plan> FakeProcesses::plan(const QString &programPath)
{
    planned.append(programPath);
    auto plan = std::make_shared<Plan>();
    plan->programPath = programPath;
    plan->readiness = ready;
    return plan;
}

QStringList FakeProcesses::ownFolders()
{
    return folders;
}

std::unique_ptr<WebBrowser> FakeBrowserFactory::create()
{
    if (throwsOnCreate)
        throw PlatformError(QStringLiteral("no browser"));
    return std::make_unique<RecordedBrowser>(calls, throwsOnNavigate);
}

void FakeMessageBox::show(const QString &text, const QString &caption)
{
    // Appended first, so the callback can already see this message.
    shown.append({text, caption});
    if (during)
        during();
}

void FakePause::pause(double seconds)
{
    pauses.append(seconds);
    if (during)
        during();
}

} // namespace Installer::Fakes
