#pragma once

#include "tests/server/serverharness.h"

#include <QCoreApplication>
#include <QTest>

// Runs a server test class against SQLite and, when TAMRIK_TEST_POSTGRES names a server, again
// against a fresh PostgreSQL database. The class takes the Backend in its constructor.
#define TAMRIK_SERVER_TEST_MAIN(TestClass) \
    int main(int argc, char *argv[]) \
    { \
        QCoreApplication app(argc, argv); \
        int failures = 0; \
        { \
            TestClass onSqlite(tamrik::test::Backend::Sqlite); \
            failures += QTest::qExec(&onSqlite, argc, argv); \
        } \
        if (tamrik::test::ServerHarness::postgresAvailable()) { \
            TestClass onPostgres(tamrik::test::Backend::Postgres); \
            failures += QTest::qExec(&onPostgres, argc, argv); \
        } \
        return failures; \
    }
