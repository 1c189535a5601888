#pragma once

// A Wine prefix in a temporary folder, next to the folders its drives lead
// to: tests never look at the real ~/.wine or at real discs.

#include "WinePrefix.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestPrefix
{
public:
    // With C: linked the way winecfg does it, relative to dosdevices.
    TestPrefix()
    {
        QVERIFY(m_folder.isValid());
        m_base = QDir(m_folder.path()).canonicalPath();
        makeFolder(QStringLiteral("prefix/dosdevices"));
        makeFolder(QStringLiteral("prefix/drive_c/windows/system32"));
        QVERIFY(QFile::link(QStringLiteral("../drive_c"), linkPath(u'c')));
    }

    // Unreadable folders would keep QTemporaryDir from removing the tree.
    ~TestPrefix()
    {
        for (const QString &folder : std::as_const(m_locked))
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString path(const QString &relative) const { return m_base + u'/' + relative; }
    QString root() const { return path(QStringLiteral("prefix")); }

    void makeFolder(const QString &relative) const { QVERIFY(QDir().mkpath(path(relative))); }

    void makeFile(const QString &relative, const QByteArray &contents = {}) const
    {
        QFile file(path(relative));
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }

    // dosdevices/<letter>: pointing at `target`, relative to the base folder
    // unless absolute; the target need not exist.
    void link(char16_t letter, const QString &target) const
    {
        const QString absolute = target.startsWith(u'/') ? target : path(target);
        QFile::remove(linkPath(letter));
        QVERIFY(::symlink(QFile::encodeName(absolute).constData(),
                          QFile::encodeName(linkPath(letter)).constData()) == 0);
    }

    // chmod 000; only a user who is not root is kept out by that.
    void makeUnreadable(const QString &relative)
    {
        makeFolder(relative);
        m_locked.append(path(relative));
        QVERIFY(QFile::setPermissions(path(relative), QFile::Permissions()));
    }

    void unlink(char16_t letter) const { QVERIFY(QFile::remove(linkPath(letter))); }

    // system.reg as Wine writes it, with `drives` ("d:"="cdrom" lines) in
    // [Software\\Wine\\Drives] between keys that give d: other types.
    void setDriveTypes(const QByteArray &drives) const
    {
        makeFile(QStringLiteral("prefix/system.reg"),
                 "WINE REGISTRY Version 2\n"
                 ";; All keys relative to \\\\Machine\n\n"
                 "#arch=win64\n\n"
                 "[Software\\\\Wine] 1700000000\n"
                 "#time=1da0000000000000\n"
                 "\"Version\"=\"win10\"\n"
                 "\"d:\"=\"floppy\"\n\n"
                 "[Software\\\\Wine\\\\Drives] 1700000000\n"
                 "#time=1da0000000000000\n" +
                     drives +
                     "\n"
                     "[Software\\\\Wine\\\\Drives\\\\Other] 1700000000\n"
                     "\"d:\"=\"network\"\n");
    }

    Installer::WinePrefix prefix(const QList<Installer::WinePrefix::Volume> &volumes = {}) const
    {
        return Installer::WinePrefix(root(), [volumes] { return volumes; });
    }

private:
    QString linkPath(char16_t letter) const
    {
        return root() + QStringLiteral("/dosdevices/") + QChar(letter) + u':';
    }

    QTemporaryDir m_folder;
    QString m_base;
    QStringList m_locked;
};

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}
