#include "core/api/apibaseurl.h"

namespace tamrik {

QString apiBaseUrl()
{
    return QStringLiteral(TAMRIK_API_BASE_URL);
}

} // namespace tamrik
