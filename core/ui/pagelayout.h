#pragma once

#include <QString>

class QLayout;
class QVBoxLayout;
class QWidget;

namespace tamrik {

class PageHeader;

// How much room a page gives its sections: most screens take the standard; the counter's form
// and a printed document sit a little further in.
enum class PageSpacing { Standard, Form, Document };

// The one way a screen lays itself out: the page filled by a frameless scroll area whose column
// has the page's margins and the space between sections from the theme, then the sections from
// the top (a PageHeader first), kept at the top by a stretch under the last one.
class PageLayout final
{
public:
    explicit PageLayout(QWidget *page, PageSpacing spacing = PageSpacing::Standard);

    // The scrolled column, the parent of every section.
    QWidget *content() const { return m_content; }
    PageHeader *addHeader(const QString &title, const QString &description = {});
    void addSection(QWidget *section, Qt::Alignment alignment = {});
    void addSection(QLayout *section);

private:
    QWidget *m_content;
    QVBoxLayout *m_sections;
};

} // namespace tamrik
