#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tamrik::test {

// A throwaway minisign key pair made by the minisign program, and signatures made with it.
class MinisignKit
{
public:
    MinisignKit();
    MinisignKit(const MinisignKit &) = delete;
    MinisignKit &operator=(const MinisignKit &) = delete;

    // The public key file, and its Base64 text as the program is built with it.
    QString publicKeyFile() const { return m_publicKey; }
    QString publicKeyBase64() const { return QString::fromLatin1(m_publicKey.toUtf8().toBase64()); }

    // The signature file of data; legacy signs the data itself rather than its hash.
    QByteArray sign(const QByteArray &data,
                    bool legacy = false,
                    const QString &trustedComment = QStringLiteral("TAMRIK test package")) const;

private:
    QTemporaryDir m_dir;
    QString m_publicKey;
};

// The gzip tar archive of a program folder: an executable "tamrik" holding programText, and
// the marker that makes a folder the program's own.
QByteArray programPackage(const QByteArray &programText, bool withMarker = true);

// Writes a program folder like the one programPackage packs, in dir/name.
QString writeProgramFolder(const QString &dir, const QString &name, const QByteArray &programText);

// The text of a program folder's executable.
QByteArray programText(const QString &folder);

} // namespace tamrik::test
