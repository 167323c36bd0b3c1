/*
 * Turns any thrown value into a ClientError message and names the error kinds. Known exception
 * types give their own text, and others give a type name, demangled where the compiler supports
 * it. The stack field is always left empty here.
 */
#include "core/errors/clienterror.h"

#include "core/api/apierror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <string>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace tamrik {

namespace {

constexpr qsizetype kJsonFormLimit = 500;

QString typeName(const std::type_info *type)
{
    if (!type)
        return QStringLiteral("unknown error");
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle allocates with malloc, so free releases the result; if demangling fails, the
    // mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled)
        return QString::fromUtf8(demangled.get());
#endif
    return QString::fromUtf8(type->name());
}

QString jsonForm(const QJsonValue &value)
{
    // A bare value cannot be a QJsonDocument, so it is wrapped in an array and the brackets are
    // cut off: "abc" gives ["abc"], then "abc" with its quotes.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2)).left(kJsonFormLimit);
}

} // namespace

QString kindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Uncaught:
        return QStringLiteral("uncaught");
    case ErrorKind::Rejection:
        return QStringLiteral("rejection");
    case ErrorKind::Render:
        return QStringLiteral("render");
    }
    // Reached only for a value outside the three enumerators.
    return QStringLiteral("uncaught");
}

ClientError describeError(const std::exception_ptr &error)
{
    if (!error)
        return {QStringLiteral("unknown error"), {}};
    try {
        std::rethrow_exception(error);
    } catch (const ApiError &apiError) {
        return {apiError.message(), {}};
    } catch (const std::exception &exception) {
        const QString message = QString::fromUtf8(exception.what());
        return {message.isEmpty() ? typeName(&typeid(exception)) : message, {}};
    } catch (const QString &text) {
        return {text, {}};
    } catch (const char *text) {
        return {QString::fromUtf8(text), {}};
    } catch (const std::string &text) {
        return {QString::fromStdString(text), {}};
    } catch (const QJsonValue &value) {
        return {jsonForm(value), {}};
    } catch (...) {
#if defined(__GNUG__)
        // For any other thrown type, the runtime supplies the type's name.
        return {typeName(abi::__cxa_current_exception_type()), {}};
#else
        return {QStringLiteral("unknown error"), {}};
#endif
    }
}

} // namespace tamrik
