/*
 * Writes text that the user chooses to save to disk. saveFile opens a save dialog in the download
 * folder, or in the home folder when there is none, with name filters chosen from the media type.
 * It writes UTF-8 through QSaveFile, so the target is replaced only when commit succeeds. saveCsv
 * feeds csvDocument's text through the same path.
 */
#include "core/export/savefile.h"

#include "core/export/csv.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tamrik {

namespace {

QStringList filtersFor(const QString &mediaType, const QString &fileName)
{
    QStringList filters;
    // The media type picks the filter first, and only an unknown type falls back to the name's
    // suffix: "report.xlsx" with another type offers "XLSX files (*.xlsx)". "All files" is always
    // added last.
    if (mediaType.startsWith(QLatin1String("text/csv")))
        filters << QStringLiteral("CSV files (*.csv)");
    else if (mediaType.startsWith(QLatin1String("application/json")))
        filters << QStringLiteral("JSON files (*.json)");
    else if (const QString suffix = QFileInfo(fileName).suffix(); !suffix.isEmpty())
        filters << QStringLiteral("%1 files (*.%2)").arg(suffix.toUpper(), suffix);
    filters << QStringLiteral("All files (*)");
    return filters;
}

} // namespace

bool saveFile(const QString &fileName,
              const QString &text,
              const QString &mediaType,
              QWidget *parent)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // Only the file name part of the proposed name: it never picks the folder.
    const QString proposed = QDir(folder).filePath(QFileInfo(fileName).fileName());

    QFileDialog dialog(parent, QStringLiteral("Save %1").arg(QFileInfo(fileName).fileName()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filtersFor(mediaType, fileName));
    dialog.setDirectory(folder);
    dialog.selectFile(proposed);
    // Cancelling, or accepting with nothing selected, writes nothing and returns false.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;

    QSaveFile file(dialog.selectedFiles().constFirst());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    // commit moves the temporary file over the target. If any write failed, it discards the
    // temporary file and returns false, leaving an existing file untouched.
    return file.commit();
}

bool saveCsv(const QString &fileName, const ExportRows &rows, QWidget *parent)
{
    return saveFile(fileName, csvDocument(rows), QStringLiteral("text/csv;charset=utf-8"), parent);
}

} // namespace tamrik
