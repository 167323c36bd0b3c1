/*
 * Draws record numbers of nine characters, each picked by the system random generator from a
 * 32-character alphabet, and keeps redrawing while the caller's taken test says the candidate is
 * in use.
 */
#include "server/books/references.h"

#include <QRandomGenerator>

namespace tamrik::server {

namespace {

constexpr QStringView kAlphabet = u"0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kLength = 9;

QString randomReference()
{
    QString reference;
    reference.reserve(kLength);
    for (int i = 0; i < kLength; ++i)
        reference.append(
            kAlphabet.at(QRandomGenerator::system()->bounded(static_cast<int>(kAlphabet.size()))));
    return reference;
}

} // namespace

QString freeReference(const std::function<bool(const QString &)> &taken)
{
    QString reference = randomReference();
    while (taken(reference))
        reference = randomReference();
    return reference;
}

} // namespace tamrik::server
