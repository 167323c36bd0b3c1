#pragma once

#include <QString>

#include <functional>

namespace tamrik::server {

// A fresh record number (receipt number, reference, customer number): nine characters from the
// digits and the letters that read the same after formatReference (no I, L, O or U). taken says
// whether a candidate is already in use in the company; call it under the company's lock.
QString freeReference(const std::function<bool(const QString &)> &taken);

} // namespace tamrik::server
