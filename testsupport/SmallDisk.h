#pragma once

// A small real disk for tests of full file systems: a tmpfs of a given size
// on a temporary folder, mounted in the private mount namespace that
// run-with-private-mounts.sh gives a test (zunel_add_qtest PRIVATE_MOUNTS),
// and filled until only a little room, or none, is left. Outside such a
// namespace nothing is mounted and error() says why, for QSKIP.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes)
    {
        if (qEnvironmentVariableIntValue("ZUNEL_PRIVATE_MOUNTS") != 1) {
            const QString why = qEnvironmentVariable("ZUNEL_NO_PRIVATE_MOUNTS");
            m_error = why.isEmpty() ? QStringLiteral("not run in a private mount namespace "
                                                     "(testsupport/run-with-private-mounts.sh)")
                                    : why;
            return;
        }
        if (!m_folder.isValid()) {
            m_error = QStringLiteral("no temporary folder: %1").arg(m_folder.errorString());
            return;
        }
        m_error = run(QStringLiteral("mount"),
                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                       QStringLiteral("size=%1").arg(bytes), QStringLiteral("zunel-small-disk"),
                       m_folder.path()});
        m_mounted = m_error.isEmpty();
    }

    ~SmallDisk()
    {
        if (m_mounted)
            run(QStringLiteral("umount"), {m_folder.path()});
    }

    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Empty once the disk is mounted; else why it is not.
    QString error() const { return m_error; }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    // The names in the disk's root folder, sorted.
    QStringList files() const
    {
        QStringList names =
            QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    qint64 bytesFree() const { return QStorageInfo(m_folder.path()).bytesAvailable(); }

    // Fills the disk with a file of its own until `room` bytes are left, a
    // whole number of pages; 0 fills it completely. False when it cannot.
    bool fill(qint64 room)
    {
        QFile filler(filePath(QStringLiteral("relleno")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        for (qint64 left = bytesFree() - room; room == 0 || left > 0; left -= block.size()) {
            const qint64 size = room == 0 ? block.size() : qMin(left, qint64(block.size()));
            if (filler.write(block.constData(), size) <= 0)
                break;
        }
        filler.close();
        return bytesFree() == room;
    }

private:
    // Runs a program; empty when it succeeded, else what it said.
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished())
            return QStringLiteral("%1 did not run: %2").arg(program, process.errorString());
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QStringLiteral("%1 failed: %2")
                .arg(program, QString::fromLocal8Bit(process.readAll()).trimmed());
        return {};
    }

    QTemporaryDir m_folder;
    QString m_error;
    bool m_mounted = false;
};
