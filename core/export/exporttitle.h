#pragma once

#include <QString>

namespace tamrik {

// The printed title made from an export file name: gold-purchases.csv gives "Gold purchases".
QString titleFromFileName(const QString &fileName);

} // namespace tamrik
