#pragma once

#include <QWidget>

#include "core/router/routetable.h"

class QPrinter;

namespace tamrik {

struct AppContext;

// A screen built by the router for a matched location.
class Page : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Page)

public:
    Page(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    AppContext &context() const { return m_context; }
    const RouteMatch &match() const { return m_match; }
    const Location &location() const { return m_match.location; }

    // The router keeps the page when only the query changes (a dialog key added or removed).
    void setLocation(const Location &location);

    // Lays out the screen's marked document (a receipt, a statement) on the printer and says
    // whether there was one; the frame prints a blank page for screens without.
    virtual bool printDocument(QPrinter &printer);

Q_SIGNALS:
    void locationChanged(const tamrik::Location &location);

private:
    AppContext &m_context;
    RouteMatch m_match;
};

} // namespace tamrik
