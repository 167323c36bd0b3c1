#include "fuzz/fuzzcheck.h"
#include "server/http/jsonbody.h"

#include <QJsonDocument>

#include <cmath>

// A request body as the server reads it: every field is read as text, whole number and yes/no,
// and each read either gives a value of the field's own type or records a field error.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(tamrik::fuzz::bytesOf(data, size));
    if (!document.isObject())
        return 0;
    const QJsonObject object = document.object();
    for (auto field = object.begin(); field != object.end(); ++field) {
        const QString name = field.key();
        const QJsonValue value = field.value();
        const bool absent = value.isNull();

        tamrik::server::JsonBody body(object);
        FUZZ_CHECK(body.has(name) == !absent);

        // Text with a NUL character in it is refused, as it would be cut short in storage.
        const bool cleanText = value.isString() && !value.toString().contains(QChar::Null);
        const auto text = body.text(name);
        FUZZ_CHECK(text.has_value() == cleanText);
        FUZZ_CHECK(body.errors().has(name) == !(absent || cleanText));

        tamrik::server::JsonBody numbers(object);
        const auto number = numbers.integer(name);
        if (number) {
            FUZZ_CHECK(value.isDouble());
            FUZZ_CHECK(static_cast<double>(*number) == value.toDouble());
            FUZZ_CHECK(std::llabs(*number) <= 9007199254740991);
        }
        FUZZ_CHECK(numbers.errors().has(name) == !(absent || number));

        tamrik::server::JsonBody flags(object);
        const auto flag = flags.boolean(name);
        FUZZ_CHECK(flag.has_value() == value.isBool());
        FUZZ_CHECK(flags.errors().has(name) == !(absent || value.isBool()));
    }
    return 0;
}
