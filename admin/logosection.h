#pragma once

#include <QString>
#include <QStringView>

// The texts of the settings screen's "Company logo" section.
namespace tamrik {

// "Upload logo" without a logo, "Change logo" with one, "Saving…" while an image is being
// prepared or saved.
QString logoButtonLabel(bool hasLogo, bool busy);

inline constexpr QStringView kLogoSectionTitle = u"Company logo";
inline constexpr QStringView kLogoSectionText
    = u"Printed at the top of your receipts, statements and reports instead of the TAMRIK mark. "
      u"A wide logo on a plain or transparent background prints best.";
inline constexpr QStringView kLogoNote
    = u"PNG, JPEG, WebP, GIF or SVG. It is resized for printing before it is saved.";
// The file chooser's filter: the formats offered (BMP is accepted but not offered).
inline constexpr QStringView kLogoFileFilter = u"Images (*.png *.jpg *.jpeg *.webp *.gif *.svg)";
inline constexpr QStringView kPreviewCaption = u"Receipt for gold purchased";
inline constexpr QStringView kPoweredBy = u"Powered by ";

inline constexpr QStringView kRemoveLogoButton = u" Remove logo";
inline constexpr QStringView kRemoveLogoTitle = u"Remove the logo?";
inline constexpr QStringView kRemoveLogoText
    = u"Receipts and printed documents will carry the TAMRIK mark again.";
inline constexpr QStringView kRemoveLogoConfirm = u"Remove logo";

inline constexpr QStringView kLogoSavedNotice = u"Logo saved";
inline constexpr QStringView kLogoRemovedNotice = u"Logo removed";

} // namespace tamrik
