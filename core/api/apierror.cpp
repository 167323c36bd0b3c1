/*
 * Builds ApiError and reads any captured exception by rethrowing it and catching it by type.
 */
#include "core/api/apierror.h"

namespace tamrik {

// m_what is built last from m_message, which is already set because members initialize in
// declaration order.
ApiError::ApiError(QString code, QString message, QMap<QString, QString> fields)
    : m_code(std::move(code))
    , m_message(std::move(message))
    , m_fields(std::move(fields))
    , m_what(m_message.toUtf8())
{}

bool isApiError(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const ApiError &) {
        return true;
    } catch (...) {
        return false;
    }
}

// An ApiError gives its message, another std::exception gives its what() unless that is empty, and
// null or any other exception gives the fallback.
QString messageOf(const std::exception_ptr &error)
{
    const QString fallback = QStringLiteral("Something went wrong");
    if (!error)
        return fallback;
    try {
        std::rethrow_exception(error);
    } catch (const ApiError &apiError) {
        return apiError.message();
    } catch (const std::exception &other) {
        const QString text = QString::fromUtf8(other.what());
        return text.isEmpty() ? fallback : text;
    } catch (...) {
        return fallback;
    }
}

} // namespace tamrik
