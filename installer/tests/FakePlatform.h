#pragma once

// Recording in-memory fakes of every port. Windows paths compare without
// regard to letter case, as on Windows. Each fake can be told to throw.

#include "Platform.h"

#include <QMap>
#include <QStringList>

#include <set>

namespace Installer::Fakes {

struct FakeDrive
{
    qint32 type = Drive::Fixed;
    bool ready = true;
    QString path; // "D:"
    bool throwsOnType = false;
    bool throwsOnReady = false;
};

class FakeWindowsDirectory : public WindowsDirectory
{
public:
    quint32 GetWindowsDirectoryA(QByteArray &buffer, quint32 size) override;

    QByteArray directory = "C:\\WINDOWS"; // in the ANSI code page
    bool throws = false;
    int calls = 0;
};

class FakeFileSystem : public FileSystem
{
public:
    bool FileExists(const QString &path) override;
    bool FolderExists(const QString &path) override;
    std::vector<std::unique_ptr<Drive>> Drives() override;
    void ForEachFileName(const QString &folder,
                         const std::function<bool(const QString &)> &visit) override;
    void beginLookups() override;
    void endLookups() override;

    void addFile(const QString &path);
    // A folder and its files in listing order.
    void addFolder(const QString &path, const QStringList &files = {});

    QList<FakeDrive> drives;
    std::set<QString> throwingPaths; // upper case
    bool throwsOnDrives = false;
    QStringList queries; // "FileExists <path>", "FolderExists <path>", "List <path>"
    int visited = 0;     // file names handed to ForEachFileName's visitor
    int lookupRuns = 0;  // runs begun, nested ones included
    int openRuns = 0;
    QStringList queriesOutsideRuns;

private:
    std::set<QString> m_files;            // upper case
    QMap<QString, QStringList> m_folders; // upper case key
};

class FakeProcesses : public Processes
{
public:
    void prepare() override;
    std::shared_ptr<const Plan> plan(const QString &programPath) override;
    void start(const Plan &plan, WindowStyle style, StartWatcher watcher) override;
    QStringList ownFolders() override;

    // Answers the watcher of the last start, as Wine would later.
    void answerLastStart(const QString &refusal);

    QStringList folders{QStringLiteral("C:\\Zunel")};
    Readiness ready = Readiness::Ready; // for every program
    bool throwsOnStart = false;
    int prepared = 0;
    QStringList planned; // the programs plans were made for
    QList<std::pair<QString, WindowStyle>> started;
    StartWatcher lastWatcher;
};

class FakeBrowserFactory : public WebBrowserFactory
{
public:
    std::unique_ptr<WebBrowser> create() override;

    bool throwsOnCreate = false;
    bool throwsOnNavigate = false;
    QStringList calls; // "Left 0", "Top 0", "Navigate2 <address>", "Visible true", "released"
};

class FakeMessageBox : public MessageBox
{
public:
    void show(const QString &text, const QString &caption) override;

    QList<std::pair<QString, QString>> shown; // text, caption
    std::function<void()> during;             // runs while the message is open
};

class FakePause : public Pause
{
public:
    void pause(double seconds) override;

    QList<double> pauses;
    std::function<void()> during; // runs inside the pause
};

struct FakePlatform
{
    FakeWindowsDirectory windowsDirectory;
    FakeFileSystem fileSystem;
    FakeProcesses processes;
    FakeBrowserFactory browsers;
    FakeMessageBox messages;
    FakePause pause;

    Platform platform()
    {
        return {windowsDirectory, fileSystem, processes, browsers, messages, pause};
    }
};

} // namespace Installer::Fakes
