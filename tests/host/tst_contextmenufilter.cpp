/*
 * Installs one ContextMenuFilter on the whole application and checks which widgets still get a
 * context menu from a right-click. Editable text widgets and spin boxes do, while a read-only
 * document, a label, a button or a plain widget do not. Each row gives a factory, so a fresh
 * widget is built and destroyed for every row.
 */
#include "host/contextmenufilter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

using namespace tamrik;

using WidgetFactory = std::function<QWidget *()>;
// Registering the factory type lets std::function values sit in a QTest data column.
Q_DECLARE_METATYPE(WidgetFactory)

class TestContextMenuFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rightClick_data();
    void rightClick();

private:
    ContextMenuFilter m_filter;
};

void TestContextMenuFilter::initTestCase()
{
    qApp->installEventFilter(&m_filter);
}

void TestContextMenuFilter::rightClick_data()
{
    QTest::addColumn<WidgetFactory>("make");
    QTest::addColumn<bool>("menuShown");

    QTest::addRow("line edit") << WidgetFactory([] { return new QLineEdit; }) << true;
    QTest::addRow("spin box") << WidgetFactory([] { return new QSpinBox; }) << true;
    QTest::addRow("editable text area") << WidgetFactory([] { return new QPlainTextEdit; }) << true;
    QTest::addRow("editable rich text") << WidgetFactory([] { return new QTextEdit; }) << true;
    QTest::addRow("read-only document") << WidgetFactory([] {
        auto *edit = new QTextEdit;
        edit->setReadOnly(true);
        return edit;
    }) << false;
    QTest::addRow("label") << WidgetFactory([] { return new QLabel("GH₵ 1,234.56"); }) << false;
    QTest::addRow("button") << WidgetFactory([] { return new QPushButton("Save"); }) << false;
    QTest::addRow("plain widget") << WidgetFactory([] { return new QWidget; }) << false;
}

// Every widget asks for a custom menu, so a right-click that gets through is seen as a signal.
void TestContextMenuFilter::rightClick()
{
    QFETCH(WidgetFactory, make);
    QFETCH(bool, menuShown);

    std::unique_ptr<QWidget> widget(make());
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    widget->resize(200, 100);
    widget->show();
    QSignalSpy requested(widget.get(), &QWidget::customContextMenuRequested);

    QWidget *target = widget.get();
    // The text edits are scroll areas that take mouse events on their viewport, so the event is
    // sent there, as a real click would be.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(target))
        target = area->viewport();
    // A mouse-reason event at the local point 10,10, with its matching global position.
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(10, 10), target->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(target, &event);

    // One signal means the filter let the event through; none means it held the event back.
    QCOMPARE(requested.count(), menuShown ? 1 : 0);
}

QTEST_MAIN(TestContextMenuFilter)
#include "tst_contextmenufilter.moc"
