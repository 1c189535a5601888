#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace Installer {

void QtMessageBox::show(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // The launcher's texts are plain; "<" must not turn them into markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace Installer
