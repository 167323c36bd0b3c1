#include "fuzz/fuzzcheck.h"
#include "server/backups/booksdocument.h"
#include "server/http/httperror.h"
#include "server/store/database.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <memory>

// A backup file checked and restored into a company's books on SQLite: whatever the file holds,
// the check or the restore either succeeds or refuses with a sentence (HttpError). A store failure
// escaping it would answer 500 and is a fault. Each restore is rolled back, so every input meets
// the same books.

namespace {

constexpr qint64 kCompanyId = 1;
constexpr qint64 kNowMs = 1'780'000'000'000; // mid-2026

struct RolledBack
{};

struct Books
{
    QTemporaryDir dir;
    std::unique_ptr<tamrik::server::Database> db;
};

Books &books()
{
    static Books *const books = [] {
        auto *made = new Books;
        made->db = std::make_unique<tamrik::server::Database>(
            QStringLiteral("sqlite:") + made->dir.filePath(QStringLiteral("t.db")));
        made->db->exec(QStringLiteral("INSERT INTO companies (id, name, created_at) VALUES (?, "
                                      "'Gold Buyers', 0)"),
                       {kCompanyId});
        made->db->exec(QStringLiteral("INSERT INTO users (company_id, full_name, username, "
                                      "password_hash, role, created_at) VALUES (?, 'Ama Owusu', "
                                      "'ama', 'x', 'admin', 0)"),
                       {kCompanyId});
        made->db->exec(QStringLiteral("INSERT INTO settings (company_id, business_name) VALUES (?, "
                                      "'Gold Buyers')"),
                       {kCompanyId});
        return made;
    }();
    return *books;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt Sql finds its drivers through the application.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(tamrik::fuzz::bytesOf(data, size));
    if (!document.isObject())
        return 0;
    tamrik::server::Database &db = *books().db;
    try {
        const tamrik::server::CheckedBooks checked
            = tamrik::server::BooksDocument::checkBooks(db, kCompanyId, document.object(), kNowMs);
        db.transaction([&] {
            tamrik::server::BooksDocument::restoreBooks(db, kCompanyId, checked);
            throw RolledBack{};
        });
    } catch (const tamrik::server::HttpError &) {
    } catch (const RolledBack &) {
    }
    FUZZ_CHECK(db.scalar(QStringLiteral("SELECT business_name FROM settings WHERE company_id = ?"),
                         {kCompanyId})
               == QStringLiteral("Gold Buyers"));
    return 0;
}
