#pragma once

#include "core/export/exportrows.h"

class QWidget;

namespace tamrik {

// Offers text to the user as a UTF-8 file: a save dialog proposing the name in the download
// folder. Where it goes, and whether it is saved at all, is the user's and the platform's choice;
// true when a file was written.
bool saveFile(const QString &fileName,
              const QString &text,
              const QString &mediaType,
              QWidget *parent = nullptr);

// saveFile of the byte order mark followed by toCsv, as "text/csv;charset=utf-8".
bool saveCsv(const QString &fileName, const ExportRows &rows, QWidget *parent = nullptr);

} // namespace tamrik
