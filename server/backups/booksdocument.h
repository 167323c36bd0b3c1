#pragma once

#include <QJsonObject>
#include <QStringList>

namespace tamrik::server {

class Database;

// A backup of the restoring company whose every row passed the rules of the books: what
// BooksDocument::restoreBooks takes.
class CheckedBooks final
{
private:
    friend class BooksDocument;
    QJsonObject m_data;
};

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
    // Checks, without writing anything, that the document is a backup of this company from this
    // server or an older one whose every row keeps the rules the endpoints that write it keep.
    // Throws HttpError (422) with a sentence naming the table, row and field at fault.
    static CheckedBooks
    checkBooks(Database &db, qint64 companyId, const QJsonObject &document, qint64 nowMs);
    // Replaces the company's books by the checked ones, inside the caller's transaction. People,
    // computers, sessions and the activity log are not touched. Throws HttpError (422) when the
    // records do not fit together (a record that names one that is not there, or another
    // company's).
    static void restoreBooks(Database &db, qint64 companyId, const CheckedBooks &books);
    // The document's exportedAt, as written.
    static QString exportedAt(const QJsonObject &document);
};

} // namespace tamrik::server
