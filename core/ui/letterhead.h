#pragma once

#include "core/saving/read.h"
#include "core/types.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>

class QTextDocument;

namespace tamrik {

class ApiClient;
class ReadCache;

// The image of a stored logo ("data:image/…;base64,…"); null when there is none or it cannot be
// read.
QImage logoImageOf(const CompanyLogo &logo);

// The product mark: a gold bar on a dark tile, `size` pixels square.
QImage productMark(int size);

// The head of a printed document as HTML: the logo (none: the product mark), the business name
// and the document's title over a rule. Its pictures go into the document with
// addLetterheadImages; every text is escaped.
QString letterheadHtml(const QString &businessName, const QImage &logo, const QString &title);
void addLetterheadImages(QTextDocument &document, const QImage &logo);

// What heads a printed document of the company: its name and its logo, read from the settings and
// the stored logo, following a new logo as it is stored.
class Letterhead final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Letterhead)

public:
    Letterhead(ReadCache &cache, ApiClient &api, QObject *parent);

    // None until the settings are loaded.
    std::optional<QString> businessName() const;
    // Null while no logo is stored or it has not loaded.
    QImage logo() const;

Q_SIGNALS:
    void changed();

private:
    void watchLogo();

    ReadCache &m_cache;
    ApiClient &m_api;
    Read<Settings> m_settings;
    Read<CompanyLogo> m_logo;
    QString m_logoKey;
};

} // namespace tamrik
