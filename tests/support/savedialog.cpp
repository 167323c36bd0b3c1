/*
 * Schedules a zero-delay timer that, on a later event-loop pass, first stores the dialog's
 * directory joined with its offered name, then types the path into the name field and presses
 * Return.
 */
#include "tests/support/savedialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace tamrik::test {

void answerSaveDialog(const QString &path, QString *proposed)
{
    QTimer::singleShot(0, [path, proposed] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // With no file dialog open yet, it schedules itself again on each pass until one appears.
        if (!dialog) {
            answerSaveDialog(path, proposed);
            return;
        }
        auto *name = dialog->findChild<QLineEdit *>();
        *proposed = QDir(dialog->directory()).filePath(name->text());
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

} // namespace tamrik::test
