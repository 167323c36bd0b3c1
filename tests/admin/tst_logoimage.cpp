/*
 * Tests logo preparation. fittedLogoSize scales a natural size into a 600 by 240 box without
 * enlarging it. prepareLogo and prepareLogoFile turn raw bytes or a file into a data URL no longer
 * than kMaxLogoDataUrlLength, or into an error message. The helpers build every input in memory:
 * encoded writes a QImage in a named format, solid and noise make plain and random images, and svg
 * wraps a large rectangle in a chosen root element. readBack splits a produced data URL into its
 * media type and decoded image, so each case checks what the stored logo would actually show.
 * Errors are compared with the library's message constants, not with literal text.
 */
#include "admin/logoimage.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

// Encodes the image in memory in the given format. A writer failure aborts the whole run, because
// no case can go on without its input.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        qFatal("cannot write %s: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

// A one-colour ARGB image. The default colour has red 200, which the centre check in prepared
// relies on (red above 150).
QImage solid(int width, int height, QColor colour = QColor(200, 160, 40))
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Random colours in every pixel: far too much for a PNG data URL of 250000 characters. With a
// random opacity too, which WebP keeps losslessly, it is too much for a WebP one as well.
QImage noise(int width, int height, bool randomOpacity = false)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A fixed seed makes the noise identical on every run, so the length checks cannot flake.
    QRandomGenerator random(20261215);
    // With randomOpacity the alpha byte comes from the generator as well. Otherwise the alpha is
    // forced to 0xff, so every pixel is opaque and only the colour channels carry noise.
    const quint32 opaque = randomOpacity ? 0 : 0xff000000;
    for (int y = 0; y < height; ++y) {
        // Format_ARGB32 stores each pixel as one QRgb, so a scan line can be written as an array
        // of width values.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = opaque | random.generate();
    }
    return image;
}

// The image a data URL holds, with the media type its prefix names.
struct ReadBack
{
    QString mediaType;
    QImage image;
};

// Expects "data:<type>;base64,<payload>". Any other prefix returns an empty media type and a null
// image, which then fails the caller's comparisons.
ReadBack readBack(const QString &dataUrl)
{
    // With no comma, indexOf gives -1 and left(-1) returns the whole string, so the prefix checks
    // decide alone.
    const qsizetype comma = dataUrl.indexOf(u',');
    const QString prefix = dataUrl.left(comma);
    if (!prefix.startsWith(u"data:"_s) || !prefix.endsWith(u";base64"_s))
        return {};
    const QByteArray bytes = QByteArray::fromBase64(dataUrl.mid(comma + 1).toLatin1());
    // The media type lies between the 5 characters of "data:" and the 7 of ";base64". For
    // "data:image/png;base64" (21 characters) that is mid(5, 21 - 12 = 9), which gives
    // "image/png".
    return {prefix.mid(5, prefix.size() - 5 - 7), QImage::fromData(bytes)};
}

// A tiny GIF whose decoded size is 2 by 1, as the "gif" row of prepared expects.
const QByteArray kTinyGif
    = QByteArray::fromBase64("R0lGODlhAgABAPAAAP8AAAAAACH5BAAAAAAALAAAAAACAAEAAAICBAoAOw==");

// The rect is 5000 by 5000 so it covers whatever size the root attributes give. An empty attribute
// list leaves the drawing with no size at all.
QByteArray svg(const QByteArray &attributes, const QByteArray &prolog = {})
{
    return prolog + "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes
           + "><rect x=\"0\" y=\"0\" width=\"5000\" height=\"5000\" fill=\"#c9a227\"/></svg>";
}

} // namespace

class TestLogoImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fittedSize_data();
    void fittedSize();
    void prepared_data();
    void prepared();
    void refused_data();
    void refused();
    void sizeLimitIsTenMebibytes();
    void noisyImageFallsBackToWebp();
    void tooDetailedEvenAsWebp();
    void transparencyIsKept();
    void fileTypeComesFromContentNotName();
};

// Each row pairs a natural size with the size expected inside the 600 by 240 box. The tighter of
// the two scale factors wins, nothing is enlarged, and a missing dimension falls back to the box.
void TestLogoImage::fittedSize_data()
{
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("fitted");

    // 600 / 5000 = 0.12, and 1000 × 0.12 gives a height of 120.
    QTest::addRow("wide banner") << QSize(5000, 1000) << QSize(600, 120);
    QTest::addRow("small, never enlarged") << QSize(300, 100) << QSize(300, 100);
    QTest::addRow("exactly the box") << QSize(600, 240) << QSize(600, 240);
    QTest::addRow("height decides") << QSize(600, 1200) << QSize(120, 240);
    // 1000 × 333 scales by 0.6 to 600 × 199.8, which rounds to 200.
    QTest::addRow("rounded") << QSize(1000, 333) << QSize(600, 200);
    // 1 × 10000 scales by 0.024 to 0.024 × 240. The width is kept at one pixel rather than
    // rounding to zero.
    QTest::addRow("at least one pixel") << QSize(1, 10000) << QSize(1, 240);
    QTest::addRow("no reported size") << QSize(0, 0) << QSize(600, 240);
    QTest::addRow("no reported height") << QSize(1200, 0) << QSize(600, 120);
}

void TestLogoImage::fittedSize()
{
    QFETCH(QSize, natural);
    QFETCH(QSize, fitted);
    QCOMPARE(fittedLogoSize(natural), fitted);
}

// Every accepted input format comes back as PNG at the fitted size. The SVG rows show that the
// size comes from width and height, then from viewBox, then from the box when neither is given.
void TestLogoImage::prepared_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");

    QTest::addRow("png 5000 x 1000") << encoded(solid(5000, 1000), "png") << QSize(600, 120);
    QTest::addRow("png 300 x 100") << encoded(solid(300, 100), "png") << QSize(300, 100);
    // Height limits here: 240 / 900 scales 1200 down to 320.
    QTest::addRow("jpeg") << encoded(solid(1200, 900), "jpeg") << QSize(320, 240);
    QTest::addRow("webp") << encoded(solid(900, 120), "webp") << QSize(600, 80);
    // BMP lies outside the list of types the wrong-type message offers, yet it is still expected
    // to decode and pass.
    QTest::addRow("bmp, accepted though not offered")
        << encoded(solid(800, 100), "bmp") << QSize(600, 75);
    QTest::addRow("gif") << kTinyGif << QSize(2, 1);
    QTest::addRow("svg with a size") << svg(R"(width="1200" height="300")") << QSize(600, 150);
    QTest::addRow("svg with a view box") << svg(R"(viewBox="0 0 300 60")") << QSize(300, 60);
    // A 2000-character comment before the root element checks that SVG is still recognised when
    // the <svg> tag is far from the start of the bytes.
    QTest::addRow("svg behind a long prolog") << svg(
        R"(width="240" height="120")",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- " + QByteArray(2000, 'x') + " -->\n")
                                              << QSize(240, 120);
    QTest::addRow("svg without a size") << svg({}) << QSize(600, 240);
}

void TestLogoImage::prepared()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);

    const LogoImage logo = prepareLogo(bytes);
    QVERIFY2(logo.isOk(), qPrintable(logo.error));
    // The length limit holds for every accepted row, including the large inputs once fitted.
    QVERIFY(logo.dataUrl.size() <= kMaxLogoDataUrlLength);
    const ReadBack back = readBack(logo.dataUrl);
    QCOMPARE(back.mediaType, u"image/png"_s);
    QCOMPARE(back.image.size(), size);
    // The gold fill survives the drawing; the corner pixel of the GIF is red.
    const QColor centre = back.image.pixelColor(size.width() / 2, size.height() / 2);
    // The centre pixel must be opaque and strongly red, so the fill really was drawn and not left
    // transparent.
    QCOMPARE(centre.alpha(), 255);
    QVERIFY2(centre.red() > 150, qPrintable(centre.name()));
}

// Types outside the accepted set, plain text, XML that is not SVG, and empty input get the
// wrong-type message. Input that is recognised as an accepted type but cannot be decoded gets the
// unreadable message instead.
void TestLogoImage::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QTest::addRow("tiff") << encoded(solid(300, 100), "tiff") << kLogoWrongType.toString();
    QTest::addRow("icon") << encoded(solid(32, 32), "ico") << kLogoWrongType.toString();
    QTest::addRow("text") << QByteArray("just some words, not a picture")
                          << kLogoWrongType.toString();
    QTest::addRow("xml that is not svg")
        << QByteArray("<?xml version=\"1.0\"?><html><body/></html>") << kLogoWrongType.toString();
    QTest::addRow("empty") << QByteArray() << kLogoWrongType.toString();
    // The eight-byte PNG signature followed by junk: the type is detected from the content, so the
    // expected error is unreadable, not wrong type.
    QTest::addRow("png signature, broken body")
        << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(500, '\x07')
        << kLogoUnreadable.toString();
    QTest::addRow("svg that does not parse")
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect")
        << kLogoUnreadable.toString();
}

void TestLogoImage::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    const LogoImage logo = prepareLogo(bytes);
    QCOMPARE(logo.error, message);
    // A refusal never leaves a partial data URL behind.
    QVERIFY(logo.dataUrl.isEmpty());
}

// A PNG reader stops at the image's end, so padding keeps the file usable: the limit alone decides.
void TestLogoImage::sizeLimitIsTenMebibytes()
{
    QByteArray atLimit = encoded(solid(300, 100), "png");
    // Pads with zero bytes to exactly kMaxLogoFileBytes. Acceptance at that size shows the limit
    // is inclusive.
    atLimit.append(QByteArray(kMaxLogoFileBytes - atLimit.size(), '\0'));
    QCOMPARE(atLimit.size(), kMaxLogoFileBytes);
    const LogoImage accepted = prepareLogo(atLimit);
    QVERIFY2(accepted.isOk(), qPrintable(accepted.error));
    QCOMPARE(readBack(accepted.dataUrl).image.size(), QSize(300, 100));

    // One byte more is refused as too large, whatever the content.
    const QByteArray overLimit = atLimit + '\0';
    QCOMPARE(prepareLogo(overLimit).error, kLogoTooLarge.toString());

    // The same over-limit bytes written to disk show that prepareLogoFile applies the same limit.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(u"big.png"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(overLimit);
    file.close();
    QCOMPARE(prepareLogoFile(file.fileName()).error, kLogoTooLarge.toString());
}

void TestLogoImage::noisyImageFallsBackToWebp()
{
    // 600 × 240 is exactly the box, so no scaling smooths the noise away.
    const QImage image = noise(600, 240);
    QByteArray png = encoded(image, "png");
    // Even the bare base64 payload, without its prefix, is already over the limit.
    QVERIFY(png.toBase64().size() > kMaxLogoDataUrlLength); // the PNG alone is too long

    const LogoImage logo = prepareLogo(png);
    QVERIFY2(logo.isOk(), qPrintable(logo.error));
    QVERIFY(logo.dataUrl.startsWith(u"data:image/webp;base64,"_s));
    QVERIFY(logo.dataUrl.size() <= kMaxLogoDataUrlLength);
    const ReadBack back = readBack(logo.dataUrl);
    QCOMPARE(back.mediaType, u"image/webp"_s);
    QCOMPARE(back.image.size(), QSize(600, 240));
}

void TestLogoImage::tooDetailedEvenAsWebp()
{
    // With random alpha too, the WebP is also over the limit, so the logo is refused as too
    // detailed.
    const LogoImage logo = prepareLogo(encoded(noise(600, 240, true), "png"));
    QCOMPARE(logo.error, kLogoTooDetailed.toString());
    QVERIFY(logo.dataUrl.isEmpty());
}

void TestLogoImage::transparencyIsKept()
{
    // 1200 × 480 halves to 600 × 240. The black block at x 500–699, y 200–279 lands at x 250–349,
    // y 100–139, which contains the probe at (300, 120).
    QImage image(1200, 480, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 200; y < 280; ++y) {
        for (int x = 500; x < 700; ++x)
            image.setPixelColor(x, y, Qt::black);
    }
    const LogoImage logo = prepareLogo(encoded(image, "png"));
    QVERIFY2(logo.isOk(), qPrintable(logo.error));
    const QImage back = readBack(logo.dataUrl).image;
    QCOMPARE(back.size(), QSize(600, 240));
    QCOMPARE(back.pixelColor(10, 10).alpha(), 0);
    QCOMPARE(back.pixelColor(300, 120).alpha(), 255);
}

void TestLogoImage::fileTypeComesFromContentNotName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Writes the bytes to a named file in the temporary directory and returns its full path. An
    // open failure or short write aborts the run.
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return file.fileName();
    };

    // TIFF content behind a .png name is still refused as the wrong type.
    const QString tiffNamedPng = write(u"logo.png"_s, encoded(solid(300, 100), "tiff"));
    QCOMPARE(prepareLogoFile(tiffNamedPng).error, kLogoWrongType.toString());

    // PNG content behind a .tiff name is accepted and fitted to 600 × 120.
    const QString pngNamedTiff = write(u"logo.tiff"_s, encoded(solid(5000, 1000), "png"));
    const LogoImage logo = prepareLogoFile(pngNamedTiff);
    QVERIFY2(logo.isOk(), qPrintable(logo.error));
    QCOMPARE(readBack(logo.dataUrl).image.size(), QSize(600, 120));

    // A file that cannot be opened gives kLogoUnusable, which is distinct from the type and
    // decoding errors.
    QCOMPARE(prepareLogoFile(dir.filePath(u"missing.png"_s)).error, kLogoUnusable.toString());
}

QTEST_MAIN(TestLogoImage)
#include "tst_logoimage.moc"
