/*
 * Checks that each admin message type survives a trip through JSON. Every row names a type, a
 * label and the JSON to read, and roundTrip runs checkMessage on each row that roundTrip_data
 * adds. Where a row gives a second JSON, that is the output expected after reading and writing
 * back, because it differs from the input.
 */
#include "admin/types.h"
#include "tests/support/wiremessages.h"

#include <QTest>

using namespace tamrik;
using namespace tamrik::test;

class TestAdminTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
};

void TestAdminTypes::roundTrip_data()
{
    // Sets up the data columns, which QTest needs before the first row is added.
    addMessageColumns();
    addMessage<SettingsUpdate>(
        "settings update with a price",
        R"({"businessName": "Obuasi Gold Buyers", "idleLockMinutes": 15, "weightUnit": "g",
            "goldBoardPricePesewas": 1525050})");
    // The input has no goldBoardPricePesewas, and the row expects it to stay absent after the
    // trip.
    addMessage<SettingsUpdate>(
        "settings update keeping the price",
        R"({"businessName": "Obuasi Gold Buyers", "idleLockMinutes": 0, "weightUnit": "oz"})");
    addMessage<StaffUser>("user with an email",
                          R"({"id": 4, "fullName": "Ama Owusu", "username": "ama", "role": "staff",
                              "active": true, "archived": false, "email": "ama@gold.com.gh"})");
    // No email key in the input, so none may appear in the output.
    addMessage<StaffUser>("archived user without an email",
                          R"({"id": 5, "fullName": "Yaw Mensah", "username": "yaw2",
                              "role": "viewer", "active": false, "archived": true})");
    addMessage<NewStaffRequest>(
        "new staff with an email",
        R"({"fullName": "Ama Owusu", "password": "0123456789", "role": "staff",
            "email": "ama@gold.com.gh"})");
    // An empty email is read but not written back, so the expected output lacks the key.
    addMessage<NewStaffRequest>(
        "new staff, empty email left out",
        R"({"fullName": "Ama Owusu", "password": "0123456789", "role": "staff", "email": ""})",
        R"({"fullName": "Ama Owusu", "password": "0123456789", "role": "staff"})");
    // Only fullName and username are expected back; the other fields sent are dropped by the trip.
    addMessage<NewStaffAnswer>("new staff answer",
                               R"({"id": 9, "fullName": "Ama Owusu", "username": "ama",
                                   "role": "staff", "active": true, "archived": false})",
                               R"({"fullName": "Ama Owusu", "username": "ama"})");
    addMessage<PasswordResetRequest>("password reset",
                                     R"({"newPassword": "abcdef", "currentPassword": "mine"})");
    addMessage<RemovalAnswer>("removal", R"({"outcome": "archived"})");
    // Covers a null lastSuccessAt and history entries with and without sizeBytes and error, each
    // of which must come back as given.
    addMessage<BackupStatus>(
        "backup status",
        R"({"serverBackupAt": "2026-03-05T02:00:00.000Z", "lastSuccessAt": null,
            "history": [{"id": 3, "startedAt": "2026-03-05T10:00:00.000Z", "kind": "cloud",
                         "status": "success", "sizeBytes": 1536},
                        {"id": 2, "startedAt": "2026-03-04T10:00:00.000Z", "kind": "download",
                         "status": "failed", "error": "Disk full"}]})");
    addMessage<BackupExport>("backup file", R"({"filename": "b.json", "content": "{}"})");
    addMessage<RestoreAnswer>("restore answer", R"({"restoredFrom": "2026-03-05T10:00:00Z"})");
}

// Runs once per row of roundTrip_data.
void TestAdminTypes::roundTrip()
{
    checkMessage();
}

QTEST_GUILESS_MAIN(TestAdminTypes)
#include "tst_admintypes.moc"
