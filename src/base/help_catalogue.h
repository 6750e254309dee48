// SPDX-License-Identifier: MIT
#pragma once
// The help pages as a book: their contents list, an index of their headings and a search of their
// text. Pages are named as the help window names them ("121.html"); "index.html" is the contents
// page, whose links give the contents list its order.
#include <QString>
#include <QStringList>

#include <vector>

namespace vornak {

struct HelpIndexEntry {
    QString term;    // a page's title or one of its headings
    QString page;    // the page it is on
    QString title;   // that page's title
};

class HelpCatalogue {
public:
    // Adds a page from its HTML.
    void addPage(const QString& name, const QString& html);

    // The pages in reading order: the contents page, the pages in the order the contents page
    // first links to them, then any others by title.
    QStringList contents() const;
    QString titleOf(const QString& page) const;   // the page's <title>, else its name

    // Every page's title and headings, sorted without regard to letter case; the same term on
    // several pages is one entry for each.
    std::vector<HelpIndexEntry> index() const;
    // The entries whose term contains every word of `filter` (no regard to case); all for "".
    std::vector<HelpIndexEntry> index(const QString& filter) const;

    // The pages whose title or text holds every word of `query` (no regard to case), the most
    // often named first (a word in the title counts ten times), then in reading order. Nothing
    // for a query without words.
    QStringList search(const QString& query) const;

private:
    struct Page {
        QString name;
        QString title;
        QString text;          // the page as plain text
        QStringList headings;  // <h1> to <h3>
        QStringList links;     // the pages it links to, in order
    };
    const Page* find(const QString& name) const;
    std::vector<Page> pages_;
};

} // namespace vornak
