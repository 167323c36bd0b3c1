#pragma once

#include <QJsonObject>
#include <QStringList>

namespace tamrik {

class Database;

// A company's books as one JSON document: every table of records that belong to the company, row
// by row, with the company's name and its people (without password hashes) for reference. No
// tokens, sessions, codes or activity log are in it.
class BooksDocument
{
public:
    // The tables that make up the books, in the order they can be inserted.
    static const QStringList &tables();

    // Reads the books in one consistent view; call it outside any transaction.
    static QJsonObject exportBooks(Database &db, qint64 companyId, qint64 nowMs);
    // Replaces the company's books by the document's, inside the caller's transaction. People,
    // computers, sessions and the activity log are not touched. Throws HttpError (422) with a
    // sentence when the document is not a backup of this company that fits these books.
    static void restoreBooks(Database &db, qint64 companyId, const QJsonObject &document);
    // The document's exportedAt, as written.
    static QString exportedAt(const QJsonObject &document);
};

} // namespace tamrik
