/*
 * Gives the logo section's choose button its label from the stored-logo and busy states.
 */
#include "admin/logosection.h"

using namespace Qt::StringLiterals;

namespace tamrik {

QString logoButtonLabel(bool hasLogo, bool busy)
{
    if (busy)
        return u"Saving\u2026"_s;
    return hasLogo ? u"Change logo"_s : u"Upload logo"_s;
}

} // namespace tamrik
