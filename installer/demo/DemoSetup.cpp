// A stand-in for a maker's setup program on the demo disc: shows which
// program it would install, then ends by itself. The program's name is in
// PROGRAMA.TXT beside it; without that file the folder's name is shown.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QDir folder(QCoreApplication::applicationDirPath());
    QFile nameFile(folder.filePath(QStringLiteral("PROGRAMA.TXT")));
    const QString program = nameFile.open(QIODevice::ReadOnly)
                                ? QString::fromUtf8(nameFile.readAll()).trimmed()
                                : folder.dirName();

    QLabel window(QStringLiteral("Instalando %1...").arg(program));
    window.setWindowTitle(QStringLiteral("Instalación de %1").arg(program));
    window.setAlignment(Qt::AlignCenter);
    window.setMinimumSize(360, 120);
    window.show();
    QTimer::singleShot(4000, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
