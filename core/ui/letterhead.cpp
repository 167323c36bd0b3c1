/*
 * Builds the head of printed documents and keeps the company's name and logo current for it.
 * letterheadHtml emits a table whose picture cell points at a logo or mark URL;
 * addLetterheadImages must register those images in the same QTextDocument, or the picture shows
 * as missing. logoImageOf decodes a stored base64 data URL, and productMark paints the fallback
 * mark. Letterhead reads the settings, swaps its logo read whenever the settings name a different
 * logo timestamp, and emits changed for either read.
 */
#include "core/ui/letterhead.h"

#include "core/corereads.h"
#include "core/saving/query.h"
#include "core/ui/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// These URLs only resolve through the resources that addLetterheadImages puts into the document.
const QUrl kLogoUrl(u"tamrik-letterhead:logo"_s);
const QUrl kMarkUrl(u"tamrik-letterhead:mark"_s);
// The logo's box in document pixels of a 96 dpi layout, its proportions kept.
constexpr int kLogoMaxWidth = 160;
constexpr int kLogoMaxHeight = 48;
constexpr int kMarkSize = 44;

QString logoTag(const QImage &logo)
{
    // Without a logo the mark is shown at 44 × 44 document pixels.
    if (logo.isNull())
        return u"<img src=\"%1\" width=\"%2\" height=\"%2\">"_s.arg(kMarkUrl.toString())
            .arg(kMarkSize);
    QSizeF shown(logo.size());
    // Only larger logos shrink, keeping proportions: 400 × 100 becomes 160 × 40, width being the
    // limit; a 100 × 30 logo keeps its own size.
    if (shown.width() > kLogoMaxWidth || shown.height() > kLogoMaxHeight)
        shown.scale(QSizeF(kLogoMaxWidth, kLogoMaxHeight), Qt::KeepAspectRatio);
    return u"<img src=\"%1\" width=\"%2\" height=\"%3\">"_s.arg(kLogoUrl.toString())
        .arg(qRound(shown.width()))
        .arg(qRound(shown.height()));
}

} // namespace

QString letterheadHtml(const QString &businessName, const QImage &logo, const QString &title)
{
    // A cell width of 1 lets the picture cell shrink to the image, leaving the rest of the row to
    // the name and title.
    return u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
           u"<td valign=\"middle\" width=\"1\">%1</td>"
           u"<td valign=\"middle\" style=\"padding-left:14px;\">"
           u"<div style=\"font-size:16pt; font-weight:bold;\">%2</div>"
           u"<div style=\"color:%3;\">%4</div></td></tr></table>"
           u"<hr style=\"margin-top:8px; margin-bottom:8px;\">"_s.arg(logoTag(logo),
                                                                      businessName.toHtmlEscaped(),
                                                                      Theme::mutedText().name(),
                                                                      title.toHtmlEscaped());
}

void addLetterheadImages(QTextDocument &document, const QImage &logo)
{
    // The mark is registered even when a logo exists, at 96 pixels so it stays sharp when shown at
    // 44 or printed.
    document.addResource(QTextDocument::ImageResource, kMarkUrl, productMark(96));
    if (!logo.isNull())
        document.addResource(QTextDocument::ImageResource, kLogoUrl, logo);
}

QImage logoImageOf(const CompanyLogo &logo)
{
    const QString &dataUrl = logo.dataUrl;
    const qsizetype comma = dataUrl.indexOf(u',');
    // Only base64 image URLs are accepted: for "data:image/png;base64,AAAA" the text before the
    // comma ends with ";base64" and only "AAAA" is decoded; anything else gives a null image.
    if (!dataUrl.startsWith("data:image/"_L1) || comma < 0
        || !dataUrl.left(comma).endsWith(";base64"_L1)) {
        return {};
    }
    return QImage::fromData(QByteArray::fromBase64(dataUrl.mid(comma + 1).toLatin1()));
}

QImage productMark(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::text());
    // Corner radius is 22% of the side, so the tile looks the same at every size.
    painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.22, size * 0.22);
    // A gold bar seen from the side: a trapezoid with a lighter top face.
    const double s = size;
    QPainterPath bar;
    bar.moveTo(s * 0.18, s * 0.70);
    bar.lineTo(s * 0.82, s * 0.70);
    bar.lineTo(s * 0.70, s * 0.36);
    bar.lineTo(s * 0.30, s * 0.36);
    bar.closeSubpath();
    painter.setBrush(Theme::accent());
    painter.drawPath(bar);
    QPainterPath face;
    face.moveTo(s * 0.30, s * 0.36);
    face.lineTo(s * 0.70, s * 0.36);
    face.lineTo(s * 0.66, s * 0.46);
    face.lineTo(s * 0.34, s * 0.46);
    face.closeSubpath();
    painter.setBrush(Theme::tone(Tone::Gold).border);
    painter.drawPath(face);
    return image;
}

Letterhead::Letterhead(ReadCache &cache, ApiClient &api, QObject *parent)
    : QObject(parent)
    , m_cache(cache)
    , m_api(api)
    , m_settings(corereads::settings(cache, api, this))
{
    // The logo read is re-checked before changed is emitted, so listeners that ask for logo() in
    // response see the read for the current settings.
    connect(m_settings.query(), &Query::changed, this, [this] {
        watchLogo();
        Q_EMIT changed();
    });
    watchLogo();
}

std::optional<QString> Letterhead::businessName() const
{
    if (const std::optional<Settings> settings = m_settings.value())
        return settings->businessName;
    return std::nullopt;
}

QImage Letterhead::logo() const
{
    return logoImageOf(m_logo.valueOrEmpty());
}

void Letterhead::watchLogo()
{
    const std::optional<Settings> settings = m_settings.value();
    const QString key = settings ? settings->logoUpdatedAt : QString();
    // The logo read is keyed by the settings' logoUpdatedAt, so a new read is made only when a
    // different logo has been stored; with no settings yet the key is empty.
    if (m_logo && key == m_logoKey)
        return;
    // The old read's query is deleted first, so its changed signal can no longer reach this
    // object.
    delete m_logo.query();
    m_logoKey = key;
    m_logo = corereads::logo(m_cache, m_api, key, this);
    connect(m_logo.query(), &Query::changed, this, &Letterhead::changed);
}

} // namespace tamrik

#include "moc_letterhead.cpp"
