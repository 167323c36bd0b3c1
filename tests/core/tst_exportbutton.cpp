#include "core/api/apierror.h"
#include "core/export/exportbutton.h"
#include "core/saving/notices.h"
#include "tests/support/savedialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPromise>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;
using tamrik::test::answerSaveDialog;

namespace {

const ExportRows kRows = {{QStringLiteral("Customer"), QStringLiteral("Balance (GHS)")},
                          {QStringLiteral("Ɛsi Mensah"), QStringLiteral("-12.50")}};

// Returns an already finished future, so the export goes on without a pending load.
QFuture<ExportRows> ready(const ExportRows &rows)
{
    QPromise<ExportRows> promise;
    promise.start();
    promise.addResult(rows);
    promise.finish();
    return promise.future();
}

} // namespace

class TestExportButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void menuEntries();
    void preparingWhileRowsLoad();
    void savesCsvWithByteOrderMark();
    void failedLoadSavesNothing();
    void assistiveToolOpensAndChooses();

private:
    // Stands in for the home directory for the whole test case, so the proposed Downloads path is
    // predictable and nothing lands in the real one.
    QTemporaryDir m_home;
};

void TestExportButton::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set before any button is built, so the path checked in savesCsvWithByteOrderMark sits under
    // this directory.
    qputenv("HOME", m_home.path().toUtf8());
    QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("Downloads")));
}

void TestExportButton::menuEntries()
{
    ExportButton button(QStringLiteral("gold-purchases.csv"), [] { return ready(kRows); });
    QCOMPARE(button.text(), QStringLiteral("Export"));
    QVERIFY(!button.icon().isNull());
    QCOMPARE(button.printAction()->text(), QStringLiteral(" Save as PDF / Print"));
    QCOMPARE(button.csvAction()->text(), QStringLiteral(" Excel (CSV)"));
    QCOMPARE(button.exportMenu()->actions(),
             QList<QAction *>({button.printAction(), button.csvAction()}));
    // Without a title argument, the print title comes from the file name: "gold-purchases.csv"
    // loses its extension, its dash becomes a space and its first letter is capitalised.
    QCOMPARE(button.printTitle(), QStringLiteral("Gold purchases"));
    ExportButton titled(
        QStringLiteral("debtors.csv"),
        [] { return ready(kRows); },
        QStringLiteral("Money owed to us"));
    // A third constructor argument replaces the derived title.
    QCOMPARE(titled.printTitle(), QStringLiteral("Money owed to us"));

    // Placed away from the screen edge so the menu has room to open leftwards from the button's
    // right edge.
    button.move(400, 300);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTRY_VERIFY(button.exportMenu()->isVisible());
    // The menu hangs from the button's right edge.
    QCOMPARE(button.exportMenu()->geometry().right(),
             button.mapToGlobal(QPoint(button.width() - 1, 0)).x());
    // Hidden so the open popup does not carry over into later tests.
    button.exportMenu()->hide();
}

void TestExportButton::preparingWhileRowsLoad()
{
    QPromise<ExportRows> promise;
    // The promise is declared before the button, so it is destroyed after it and the captured
    // reference stays valid for the button's lifetime.
    ExportButton button(QStringLiteral("customers.csv"), [&] { return promise.future(); });
    QSignalSpy failures(&button, &ExportButton::failed);
    // Started but never given a result, the future holds the button in its preparing state for the
    // checks below.
    promise.start();
    button.csvAction()->trigger();
    QCOMPARE(button.text(), QStringLiteral("Preparing…"));
    QVERIFY(!button.isEnabled());

    promise.setException(std::make_exception_ptr(
        ApiError(QStringLiteral("forbidden"), QStringLiteral("You cannot export this list."))));
    promise.finish();
    QTRY_COMPARE(button.text(), QStringLiteral("Export"));
    QVERIFY(button.isEnabled());
    // The refused load gives exactly one failure signal. The label and enabled state only come
    // back after the future finishes.
    QCOMPARE(failures.size(), 1);
}

void TestExportButton::savesCsvWithByteOrderMark()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    ExportButton button(QStringLiteral("customers.csv"), [] { return ready(kRows); });
    QString proposed;
    // Armed before the trigger so that the dialog opened by the CSV action is answered with path
    // and the proposed path is recorded.
    answerSaveDialog(path, &proposed);
    button.csvAction()->trigger();
    QTRY_VERIFY(QFile::exists(path));
    // Downloads under the temporary HOME, followed by the button's file name.
    QCOMPARE(proposed, QDir(m_home.path()).filePath(QStringLiteral("Downloads/customers.csv")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The byte order mark, the header, CRLF, then the last row with no line end after it, all
    // compared as raw bytes.
    QCOMPARE(file.readAll(),
             QByteArray("\xEF\xBB\xBF"
                        "Customer,Balance (GHS)\r\n")
                 + QStringLiteral("Ɛsi Mensah,-12.50").toUtf8());
}

void TestExportButton::failedLoadSavesNothing()
{
    // The future is already failed before the action runs.
    ExportButton button(QStringLiteral("customers.csv"), []() -> QFuture<ExportRows> {
        return QtFuture::makeExceptionalFuture<ExportRows>(
            ApiError(QStringLiteral("internal"), QStringLiteral("Cannot reach the server.")));
    });
    Notices notices;
    button.setNotices(&notices);
    QSignalSpy failures(&button, &ExportButton::failed);
    button.csvAction()->trigger();
    QTRY_COMPARE(failures.size(), 1);
    QCOMPARE(failures[0][0].toString(), QStringLiteral("Cannot reach the server."));
    // The failure message also goes to the notices, with the error tone.
    QCOMPARE(notices.visible().size(), 1);
    QCOMPARE(notices.visible().first().tone, NoticeTone::Error);
    QCOMPARE(notices.visible().first().text, QStringLiteral("Cannot reach the server."));
    // No modal widget left open means no save dialog appeared for the failed load.
    QVERIFY(!QApplication::activeModalWidget());
}

// Pressed and chosen through accessible actions alone, as with the pointer: the menu opens, and
// choosing an entry starts it and closes the menu.
void TestExportButton::assistiveToolOpensAndChooses()
{
    // Kept unfinished so the preparing state can be observed after the accessible press.
    QPromise<ExportRows> promise;
    ExportButton button(QStringLiteral("customers.csv"), [&] { return promise.future(); });
    promise.start();
    button.show();
    QAccessibleInterface *export_ = QAccessible::queryAccessibleInterface(&button);
    QCOMPARE(export_->text(QAccessible::Name), QStringLiteral("Export"));
    export_->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(button.exportMenu()->isVisible());

    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(button.exportMenu());
    QAccessibleInterface *csv = nullptr;
    for (int i = 0; i < menu->childCount(); ++i) {
        // Trimmed because the entry's text begins with a space.
        if (menu->child(i)->text(QAccessible::Name).trimmed() == QStringLiteral("Excel (CSV)"))
            csv = menu->child(i);
    }
    QVERIFY(csv != nullptr);
    csv->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Choosing the entry started the load and closed the menu.
    QCOMPARE(button.text(), QStringLiteral("Preparing…"));
    QVERIFY(!button.exportMenu()->isVisible());

    // Failing the load lets the button return to its idle label before it is destroyed.
    promise.setException(std::make_exception_ptr(
        ApiError(QStringLiteral("forbidden"), QStringLiteral("You cannot export this list."))));
    promise.finish();
    QTRY_COMPARE(button.text(), QStringLiteral("Export"));
}

QTEST_MAIN(TestExportButton)
#include "tst_exportbutton.moc"
