#pragma once

#include <QJsonValue>

namespace tamrik {

// The computer's name from COMPUTERNAME, or HOSTNAME when COMPUTERNAME is not set or not valid
// Unicode; null when there is none or it is only white space. The value is answered untrimmed.
QJsonValue deviceName();

} // namespace tamrik
