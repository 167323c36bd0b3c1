#pragma once

#include "core/export/exportrows.h"

#include <QFuture>
#include <QPushButton>

#include <functional>

class QMenu;

namespace tamrik {

class Notices;

// "Export" with its menu: " Save as PDF / Print" and " Excel (CSV)". Choosing one loads the rows
// (reading "Preparing…", disabled, meanwhile) and then saves them as CSV under the file name or
// prints them titled by the given title, else one made from the file name. A failed load or an
// unavailable printer shows the error notice (and is reported through failed()); nothing is
// written then.
class ExportButton final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportButton)

public:
    using Load = std::function<QFuture<ExportRows>()>;

    ExportButton(const QString &fileName,
                 Load load,
                 const QString &title = {},
                 QWidget *parent = nullptr);

    // For a file named after what has loaded since the button was made.
    void setFileName(const QString &fileName);
    // The company name that heads the printed table, as known when printing.
    void setBusinessName(std::function<QString()> businessName);
    // Where a failure is shown as the error notice.
    void setNotices(Notices *notices);
    // The compact size of toolbars and card headers.
    void setSmall(bool small);
    QMenu *exportMenu() const { return m_menu; }
    QAction *printAction() const { return m_print; }
    QAction *csvAction() const { return m_csv; }
    bool isBusy() const { return m_busy; }
    QString printTitle() const;

Q_SIGNALS:
    void failed(const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Target { Csv, Print };
    void run(Target target);
    void setBusy(bool busy);
    void finish(Target target, const ExportRows &rows);
    void openMenu();
    void fail(const QString &message);

    QString m_fileName;
    QString m_title;
    Load m_load;
    std::function<QString()> m_businessName;
    Notices *m_notices = nullptr;
    QMenu *m_menu;
    QAction *m_print;
    QAction *m_csv;
    bool m_busy = false;
};

} // namespace tamrik
