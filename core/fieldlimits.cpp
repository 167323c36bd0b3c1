#include "core/fieldlimits.h"

#include "core/formats.h"

namespace tamrik {

QString tooLongMessage(qsizetype longest)
{
    return QStringLiteral("Use at most %1 characters").arg(formatCount(longest));
}

void checkTextLimits(QMap<QString, QString> &errors, std::initializer_list<TextLimit> fields)
{
    for (const TextLimit &limit : fields) {
        if (!errors.contains(limit.field) && limit.text.trimmed().size() > limit.longest)
            errors.insert(limit.field, tooLongMessage(limit.longest));
    }
}

} // namespace tamrik
