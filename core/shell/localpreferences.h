#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

class QSettings;

namespace tamrik {

struct ViewFlags
{
    bool toolbar = true;
    bool statusBar = true;

    friend bool operator==(const ViewFlags &, const ViewFlags &) = default;
};

// The computer's own preferences, each a JSON text in QSettings. A value that is missing,
// unreadable or fails its test reads as the default; a failure to store is ignored.
class LocalPreferences
{
public:
    static constexpr char16_t kZoomKey[] = u"tamrik-zoom";
    static constexpr char16_t kViewKey[] = u"tamrik-view";
    static constexpr char16_t kSingleKeysKey[] = u"tamrik-single-keys";
    static constexpr char16_t kServerKey[] = u"tamrik-server";

    explicit LocalPreferences(QSettings &settings);

    // Accepted only when it is exactly one of the zoom levels; else 1.
    double zoom() const;
    void storeZoom(double factor);

    // Accepted when it is an object; a flag is on unless it is exactly false.
    ViewFlags view() const;
    void storeView(const ViewFlags &flags);

    // Accepted when it is a boolean; else true.
    bool singleKeys() const;
    void storeSingleKeys(bool on);

    // The company server the user chose in place of the built-in one, when it is a text; the
    // caller checks it against the address rule.
    std::optional<QString> server() const;
    // An empty address forgets the choice.
    void storeServer(const QString &address);

private:
    std::optional<QJsonValue> read(const QString &key) const;
    void store(const QString &key, const QJsonValue &value);

    QSettings &m_settings;
};

} // namespace tamrik
