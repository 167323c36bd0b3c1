#pragma once

#include <QString>

#include <exception>

namespace tamrik {

enum class ErrorKind { Uncaught, Rejection, Render };

// "uncaught", "rejection" or "render".
QString kindName(ErrorKind kind);

// What a failure says about itself, in the form that is logged and reported.
struct ClientError
{
    QString message;
    // Empty when the failure carries no stack.
    QString stack;
};

// The message of an exception (its type name when the message is empty); a thrown text is its
// own message, a thrown JSON value its JSON form cut to 500 characters.
ClientError describeError(const std::exception_ptr &error);

} // namespace tamrik
