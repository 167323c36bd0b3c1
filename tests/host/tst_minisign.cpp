/*
 * Checks minisign signature checking against keys and signatures that MinisignKit makes at run
 * time. minisignFailure returns nothing when a signature matches the key and the data, and one
 * reason string otherwise, so the tests compare exact reasons. Both signature algorithms are
 * accepted, and a signature may arrive wrapped in Base64. A public key parses both from a key file
 * and from its bare Base64 line.
 */
#include "host/minisign.h"

#include <QTest>

#include <memory>

#include "tests/host/updatekit.h"

using namespace tamrik;
using namespace tamrik::test;

namespace {

const QByteArray kPackage = QByteArrayLiteral("the bytes of an installer package\n");

// Replaces the third line, which holds the trusted comment in a minisign signature file, so the
// global signature no longer covers it; the input needs at least three lines.
QByteArray withTrustedComment(const QByteArray &signature, const QByteArray &comment)
{
    QList<QByteArray> lines = signature.split('\n');
    lines[2] = QByteArrayLiteral("trusted comment: ") + comment;
    return lines.join('\n');
}

} // namespace

class TestMinisign : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void verifiesWhatMinisignSigned_data();
    void verifiesWhatMinisignSigned();
    void refusesWhatDoesNotMatch_data();
    void refusesWhatDoesNotMatch();
    void readsThePublicKeyInBothForms();

private:
    std::unique_ptr<MinisignKit> m_kit;
    std::unique_ptr<MinisignKit> m_otherKit;
    MinisignPublicKey m_key;
};

void TestMinisign::initTestCase()
{
    // Two independent key pairs: the second supplies signatures that must fail under the first
    // one's key.
    m_kit = std::make_unique<MinisignKit>();
    m_otherKit = std::make_unique<MinisignKit>();
    const std::optional<MinisignPublicKey> key = MinisignPublicKey::parse(m_kit->publicKeyBase64());
    QVERIFY(key);
    m_key = *key;
}

void TestMinisign::verifiesWhatMinisignSigned_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<bool>("asBase64");
    QTest::addRow("prehashed ED") << false << false;
    QTest::addRow("legacy Ed") << true << false;
    QTest::addRow("prehashed ED as Base64, as manifests carry it") << false << true;
}

void TestMinisign::verifiesWhatMinisignSigned()
{
    QFETCH(bool, legacy);
    QFETCH(bool, asBase64);
    QByteArray signature = m_kit->sign(kPackage, legacy);
    // The algorithm bytes "Ed" and "ED" start the signature line's Base64 as "RW" and "RU".
    QVERIFY(signature.split('\n').value(1).startsWith(legacy ? "RW" : "RU"));
    // The whole signature file, encoded once more as Base64, must still verify.
    if (asBase64)
        signature = signature.toBase64();
    QCOMPARE(minisignFailure(m_key, signature, kPackage), std::nullopt);
}

void TestMinisign::refusesWhatDoesNotMatch_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("why");

    const QByteArray good = m_kit->sign(kPackage);
    // Copy-on-write keeps kPackage intact while the copy's first byte changes.
    QByteArray tampered = kPackage;
    tampered[0] = 'T';
    QTest::addRow("tampered package")
        << good << tampered << QStringLiteral("the signature does not match the package");
    QTest::addRow("tampered legacy package")
        << m_kit->sign(kPackage, true) << tampered
        << QStringLiteral("the signature does not match the package");
    QTest::addRow("signed with another key")
        << m_otherKit->sign(kPackage) << kPackage
        << QStringLiteral("the package was signed with another key");
    QTest::addRow("edited trusted comment")
        << withTrustedComment(good, "TAMRIK 9.9.9") << kPackage
        << QStringLiteral("the trusted comment does not match its signature");
    // Bytes with no minisign structure get the format reason, not a mismatch reason.
    QTest::addRow("not a signature")
        << QByteArray("hello") << kPackage
        << QStringLiteral("the signature is not in the minisign format");
}

void TestMinisign::refusesWhatDoesNotMatch()
{
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, data);
    QFETCH(QString, why);
    QCOMPARE(minisignFailure(m_key, signature, data), std::optional(why));
}

void TestMinisign::readsThePublicKeyInBothForms()
{
    const std::optional<MinisignPublicKey> plain = MinisignPublicKey::parse(m_kit->publicKeyFile());
    QVERIFY(plain);
    // Both forms must yield the same 32-byte key and the same key id.
    QCOMPARE(plain->key, m_key.key);
    QCOMPARE(plain->keyId, m_key.keyId);
    QCOMPARE(plain->key.size(), 32);
    QVERIFY(!MinisignPublicKey::parse(QStringLiteral("not a key")));
    // A signature file is not a key.
    QVERIFY(!MinisignPublicKey::parse(QString::fromUtf8(m_kit->sign(kPackage))));
}

QTEST_GUILESS_MAIN(TestMinisign)
#include "tst_minisign.moc"
