// SPDX-License-Identifier: MIT
#include "base/help_catalogue.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>

namespace vornak {

namespace {

// Reduces each page's HTML to a title, headings, links and plain text when it is added, and
// answers the contents, index and search calls from those stored pages. The contents list follows
// the links of index.html and then takes the remaining pages by title; search uses that order to
// break ties. Filters and queries are cut into lower-case words, each of which must occur
// somewhere as a substring. Results are worked out afresh on each call, so a page added later
// appears in the next one.
QString plain(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

QStringList words(const QString& text)
{
    return text.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// An empty `wanted` accepts any text, which is how a blank filter keeps every index entry.
// Matching is by substring, so "tar" is found in "start".
bool containsAll(const QString& text, const QStringList& wanted)
{
    const QString lower = text.toLower();
    return std::all_of(wanted.begin(), wanted.end(), [&](const QString& w) { return lower.contains(w); });
}

} // namespace

void HelpCatalogue::addPage(const QString& name, const QString& html)
{
    Page page;
    page.name = name;
    // The patterns are static so that they are compiled once, not for each page. The lazy group
    // ends at the first closing tag, and the dot also matches line breaks, so a title may span
    // lines.
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression heading(QStringLiteral("<h[1-3][^>]*>(.*?)</h[1-3]>"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Barring ":" and "#" before ".html" leaves out web addresses and links within the page, while
    // "121.html#top" still gives "121.html".
    static const QRegularExpression link(QStringLiteral("<a\\s[^>]*href=\"([^\"#:]+\\.html)[^\"]*\""),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto t = title.match(html);
    page.title = t.hasMatch() ? plain(t.captured(1)) : QString();
    if (page.title.isEmpty())
        page.title = name;
    for (auto it = heading.globalMatch(html); it.hasNext();) {
        const QString h = plain(it.next().captured(1));
        if (!h.isEmpty() && !page.headings.contains(h))
            page.headings << h;
    }
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        if (!page.links.contains(target))
            page.links << target;
    }
    const auto b = body.match(html);
    page.text = plain(b.hasMatch() ? b.captured(1) : html);
    // A page added again replaces the earlier one, so names stay unique, which find() and the
    // contents list rely on.
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.name == name; }),
                 pages_.end());
    pages_.push_back(std::move(page));
}

// The pointer leads into pages_ and is good only until the next addPage, which may move the
// elements.
const HelpCatalogue::Page* HelpCatalogue::find(const QString& name) const
{
    const auto it = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.name == name; });
    return it == pages_.end() ? nullptr : &*it;
}

QString HelpCatalogue::titleOf(const QString& name) const
{
    const Page* p = find(name);
    return p ? p->title : name;
}

QStringList HelpCatalogue::contents() const
{
    QStringList order;
    const QString start = QStringLiteral("index.html");
    if (const Page* index = find(start)) {
        order << start;
        for (const QString& l : index->links)
            if (find(l) && !order.contains(l))
                order << l;
    }
    std::vector<const Page*> rest;
    for (const Page& p : pages_)
        if (!order.contains(p.name))
            rest.push_back(&p);
    std::sort(rest.begin(), rest.end(), [](const Page* a, const Page* b) {
        return QString::compare(a->title, b->title, Qt::CaseInsensitive) < 0;
    });
    for (const Page* p : rest)
        order << p->name;
    return order;
}

std::vector<HelpIndexEntry> HelpCatalogue::index() const
{
    std::vector<HelpIndexEntry> entries;
    for (const Page& p : pages_) {
        // The title goes in first, so a heading with the same text adds no second entry for the
        // page.
        QStringList terms{p.title};
        for (const QString& h : p.headings)
            if (!terms.contains(h))
                terms << h;
        for (const QString& term : terms)
            entries.push_back({term, p.name, p.title});
    }
    // Equal terms are ordered by page title; entries equal in both keep the order in which their
    // pages were added.
    std::stable_sort(entries.begin(), entries.end(), [](const HelpIndexEntry& a, const HelpIndexEntry& b) {
        const int c = QString::compare(a.term, b.term, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a.title, b.title, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

std::vector<HelpIndexEntry> HelpCatalogue::index(const QString& filter) const
{
    const QStringList wanted = words(filter);
    std::vector<HelpIndexEntry> out;
    for (const HelpIndexEntry& e : index())
        if (containsAll(e.term, wanted))
            out.push_back(e);
    return out;
}

QStringList HelpCatalogue::search(const QString& query) const
{
    const QStringList wanted = words(query);
    // Without this return a blank query would match every page, since containsAll accepts an empty
    // list.
    if (wanted.isEmpty())
        return {};
    const QStringList order = contents();
    struct Hit {
        QString page;
        int score;
        qsizetype place;
    };
    std::vector<Hit> hits;
    for (const Page& p : pages_) {
        // Title and text are tested together, so one word may come from the title and another from
        // the text. The space keeps a match from running across the join.
        if (!containsAll(p.title + u' ' + p.text, wanted))
            continue;
        const QString title = p.title.toLower();
        const QString text = p.text.toLower();
        int score = 0;
        for (const QString& w : wanted)
            score += 10 * int(title.count(w)) + int(text.count(w));
        // contents() lists every page once, so the place is never -1 and no two hits share one;
        // the sort below therefore has no ties left.
        hits.push_back({p.name, score, order.indexOf(p.name)});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.score != b.score ? a.score > b.score : a.place < b.place;
    });
    QStringList out;
    for (const Hit& h : hits)
        out << h.page;
    return out;
}

} // namespace vornak
