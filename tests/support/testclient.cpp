/*
 * Builds the full client over in-memory parts and drives its current page as a tester would. It
 * constructs ClientServices with a temporary preferences file and TestHost's runner, then finds
 * widgets by object name to type, click and read. The header's member order fixes construction
 * order: store and probe before host, dir before settings, preferences written before services,
 * references last.
 */
#include "tests/support/testclient.h"

#include "core/router/placeholderpage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tamrik::test {

namespace {

// Returns the same settings, so the preferences are stored before ClientServices is constructed
// with them.
QSettings &withPreferences(QSettings &settings, const QVariantHash &preferences)
{
    for (auto it = preferences.cbegin(); it != preferences.cend(); ++it)
        settings.setValue(it.key(), it.value());
    return settings;
}

} // namespace

TestClient::TestClient(const QString &baseUrl, RouteTable routes, const TestClientOptions &options)
    : host(store, probe)
    , settings(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat)
    , services({.baseUrl = baseUrl,
                .commands = host.runner(),
                .settings = withPreferences(settings, options.preferences),
                .logPath = dir.filePath(QStringLiteral("logs/tamrik.log")),
                .reload = options.reload},
               std::move(routes),
               options.signedIn)
    , context(services.context())
    , router(services.router())
    , auth(services.auth())
    , transport(services.transport())
    , session(services.session())
    , api(services.api())
    , cache(services.cache())
    , notices(services.notices())
    , reporter(services.reporter())
    , appearance(services.appearance())
{}

void TestClient::type(const QString &field, const QString &text) const
{
    auto *edit = find<QLineEdit>(field);
    // QVERIFY2 records a failure naming the field and returns, so nothing is typed into a missing
    // field.
    QVERIFY2(edit != nullptr, qPrintable(field));
    edit->clear();
    QTest::keyClicks(edit, text);
}

void TestClient::press(const QString &button) const
{
    auto *target = find<QPushButton>(button);
    QVERIFY2(target != nullptr, qPrintable(button));
    QVERIFY2(target->isVisible(), qPrintable(button));
    QTest::mouseClick(target, Qt::LeftButton);
}

bool TestClient::shows(const QString &name) const
{
    auto *widget = find<QWidget>(name);
    return widget != nullptr && widget->isVisible();
}

QStringList TestClient::texts() const
{
    QStringList all;
    if (page() == nullptr)
        return all;
    // findChildren searches the page's whole tree, so nested labels count; hidden ones are
    // skipped.
    for (const QLabel *label : page()->findChildren<QLabel *>()) {
        if (label->isVisible())
            all.append(label->text());
    }
    return all;
}

QString TestClient::screen() const
{
    // qobject_cast yields null for a null page or a non-placeholder page, and both give an empty
    // string.
    auto *placeholder = qobject_cast<PlaceholderPage *>(router.page());
    return placeholder ? placeholder->screenName() : QString();
}

QStringList TestClient::noticeTexts() const
{
    QStringList all;
    for (const Notice &notice : notices.visible())
        all.append(notice.text);
    return all;
}

} // namespace tamrik::test
