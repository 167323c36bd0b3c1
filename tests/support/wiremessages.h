#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <QTest>

#include <functional>

// A table of wire messages: each row holds a sample as the server (or the client) writes it, the
// JSON expected once the message's struct has read it and written it again, and the struct itself
// as a function from one JSON object to the other.
namespace tamrik::test {

using ThroughMessage = std::function<QJsonObject(const QJsonObject &)>;

template<class Message>
ThroughMessage through()
{
    return [](const QJsonObject &json) {
        return Message::fromJson(json).toJson();
    };
}

inline QJsonObject jsonObject(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

inline void addMessageColumns()
{
    QTest::addColumn<ThroughMessage>("message");
    QTest::addColumn<QJsonObject>("sample");
    QTest::addColumn<QJsonObject>("expected");
}

template<class Message>
void addMessage(const char *name, const char *sample, const char *expected = nullptr)
{
    QTest::addRow("%s", name) << through<Message>() << jsonObject(sample)
                              << jsonObject(expected ? expected : sample);
}

// fromJson reads every field of the sample under its wire name (toJson writes them back as
// expected), and toJson → fromJson keeps every field.
inline void checkMessage()
{
    QFETCH(ThroughMessage, message);
    QFETCH(QJsonObject, sample);
    QFETCH(QJsonObject, expected);
    const QJsonObject written = message(sample);
    QCOMPARE(written, expected);
    QCOMPARE(message(written), written);
}

} // namespace tamrik::test

Q_DECLARE_METATYPE(tamrik::test::ThroughMessage)
