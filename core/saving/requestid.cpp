/*
 * Returns a new random UUID as text without braces.
 */
#include "core/saving/requestid.h"

#include <QUuid>

namespace tamrik {

QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace tamrik
