// SPDX-License-Identifier: MIT
// The help book: contents in the contents page's order, an index of titles and headings, and a
// search of the pages' text.
#include "base/help_catalogue.h"

#include <gtest/gtest.h>

using namespace vornak;

namespace {

// Pages go in out of order, so the expected contents cannot simply be the order of adding. Some
// pages lack a part on purpose: 300.html has neither title nor heading, and 100.html has a title
// but no heading.
HelpCatalogue book()
{
    HelpCatalogue c;
    c.addPage("200.html", "<html><head><title>Zebra page</title></head><body><h1>Zebra</h1>"
                          "<p>Stripes only.</p></body></html>");
    c.addPage("121.html", "<html><head><title>The mission window</title></head><body><h1>The mission window</h1>"
                          "<h2>Ships</h2><p>Flight groups: New adds a <b>ship</b>. Ships, ships.</p>"
                          "<h2>Messages</h2><p>Messages in flight.</p></body></html>");
    // The links cover a repeated page, a "#top" fragment that must be dropped to find 477.html,
    // and an outside address that must not become a page of the book.
    c.addPage("index.html", "<html><head><title>Contents</title></head><body><h1>Vornak Help</h1>"
                            "<p>See <a href=\"121.html\">missions</a>, <a href=\"477.html#top\">battles</a>, "
                            "<a href=\"121.html\">again</a> and <a href=\"http://x.invalid/a.html\">out</a>.</p></body></html>");
    c.addPage("477.html", "<html><head><title>The battle window</title></head><body><h1>The battle window</h1>"
                          "<h2>Messages</h2><p>A battle's mission ship names.</p></body></html>");
    c.addPage("100.html", "<html><head><title>Preferences</title></head><body><p>The game's folders.</p></body></html>");
    c.addPage("300.html", "<html><body><p>No title and the word Ships.</p></body></html>");
    return c;
}

} // namespace

TEST(HelpCatalogue, ContentsFollowTheContentsPageThenTitles)
{
    const HelpCatalogue c = book();
    // The contents page comes first, then 121 and 477 as it links them, each once. The unlinked
    // pages follow by title: "300.html", standing in for its missing title, then "Preferences" and
    // "Zebra page".
    EXPECT_EQ(c.contents(), (QStringList{"index.html", "121.html", "477.html", "300.html", "100.html", "200.html"}));
    EXPECT_EQ(c.titleOf("121.html"), "The mission window");
    EXPECT_EQ(c.titleOf("300.html"), "300.html");
    EXPECT_EQ(c.titleOf("999.html"), "999.html");
}

TEST(HelpCatalogue, IndexListsTitlesAndHeadingsSortedAndFiltered)
{
    const HelpCatalogue c = book();
    QStringList terms;
    for (const HelpIndexEntry& e : c.index())
        terms << e.term + " @" + e.page;
    // A title and a heading with the same text give one entry, as for "The mission window", while
    // "Zebra" and "Zebra page" stay apart. The two "Messages" entries are ordered by their pages'
    // titles, "The battle window" before "The mission window".
    EXPECT_EQ(terms, (QStringList{"300.html @300.html", "Contents @index.html", "Messages @477.html",
                                  "Messages @121.html", "Preferences @100.html", "Ships @121.html",
                                  "The battle window @477.html", "The mission window @121.html",
                                  "Vornak Help @index.html", "Zebra @200.html", "Zebra page @200.html"}));
    struct Case {
        const char* filter;
        QStringList pages;
    };
    // Filter words match in any order and letter case, but one term must hold them all: "window
    // zebra" finds nothing although each word occurs in some term. A blank filter keeps the whole
    // index, so a page appears once for each of its entries.
    const std::vector<Case> cases{
        {"mess", {"477.html", "121.html"}},
        {"WINDOW the", {"477.html", "121.html"}},
        {"window zebra", {}},
        {"  ", {"300.html", "index.html", "477.html", "121.html", "100.html", "121.html", "477.html", "121.html",
                "index.html", "200.html", "200.html"}},
    };
    for (const Case& k : cases) {
        QStringList pages;
        for (const HelpIndexEntry& e : c.index(k.filter))
            pages << e.page;
        EXPECT_EQ(pages, k.pages) << k.filter;
    }
}

TEST(HelpCatalogue, SearchFindsPagesHoldingEveryWordMostNamedFirst)
{
    const HelpCatalogue c = book();
    struct Case {
        const char* query;
        QStringList pages;
    };
    // Words match inside longer ones, so "battle" also finds "battles" on the contents page.
    // "ship" puts 121.html first for its repeated mentions; 477.html and 300.html have one each
    // and keep their contents order. "SHIPS flight" leaves out 300.html, which has no "flight".
    // Unlike the index filter, an empty query finds nothing.
    const std::vector<Case> cases{
        {"ship", {"121.html", "477.html", "300.html"}},
        {"SHIPS flight", {"121.html"}},
        {"window", {"121.html", "477.html"}},
        {"battle", {"477.html", "index.html"}},
        {"stripes zebra", {"200.html"}},
        {"folders game's", {"100.html"}},
        {"nowhere", {}},
        {"", {}},
        {"b>", {}},   // markup is not text
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.search(k.query), k.pages) << k.query;
}
