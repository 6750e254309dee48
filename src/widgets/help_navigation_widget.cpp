// SPDX-License-Identifier: MIT
#include "widgets/help_navigation_widget.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vornak {

namespace {
// Fills three lists of help pages from one catalogue and reports the chosen page through a
// callback. Each list item carries its page name and the text to find there under two item roles,
// so contents, index and search results all open through the same method. Typing in a field
// rebuilds its list from the catalogue, and Enter there opens the first entry. In the other
// direction, pageShown marks the page that the owner of the callback is showing, without opening
// it again.
constexpr int kPageRole = Qt::UserRole;
constexpr int kFindRole = Qt::UserRole + 1;

QUrl pageUrl(const QString& page)
{
    return QUrl(QStringLiteral("qrc:/help/") + page);
}

QListWidgetItem* addItem(QListWidget* list, const QString& text, const QString& page, const QString& find)
{
    // Constructing the item with the list appends it and makes the list its owner, so callers need
    // not add or delete it.
    auto* item = new QListWidgetItem(text, list);
    item->setData(kPageRole, page);
    item->setData(kFindRole, find);
    return item;
}

QWidget* fieldAndList(QLineEdit* field, QListWidget* list)
{
    // Made without a parent; addTab takes the page over, and the layout makes the field and the
    // list its children.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(field);
    layout->addWidget(list, 1);
    return page;
}
} // namespace

HelpCatalogue HelpNavigationWidget::builtInCatalogue()
{
    HelpCatalogue c;
    const QDir dir(QStringLiteral(":/help"));
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        // A page that cannot be opened is left out of the catalogue, and the others are still
        // added.
        if (f.open(QIODevice::ReadOnly))
            c.addPage(name, QString::fromUtf8(f.readAll()));
    }
    return c;
}

HelpNavigationWidget::HelpNavigationWidget(const HelpCatalogue& catalogue, OpenPage openPage, QWidget* parent)
    : QTabWidget(parent), catalogue_(catalogue), open_(std::move(openPage))
{
    setObjectName(QStringLiteral("HelpNavigation"));
    contents_ = new QListWidget;
    contents_->setObjectName(QStringLiteral("HelpContents"));
    // The find text is empty here, so a contents entry opens its page without looking for a word.
    for (const QString& page : catalogue_.contents())
        addItem(contents_, catalogue_.titleOf(page), page, QString());
    addTab(contents_, QStringLiteral("Contents"));

    indexFilter_ = new QLineEdit;
    indexFilter_->setObjectName(QStringLiteral("HelpIndexFilter"));
    indexFilter_->setPlaceholderText(QStringLiteral("Type a word to look for"));
    indexFilter_->setClearButtonEnabled(true);
    index_ = new QListWidget;
    index_->setObjectName(QStringLiteral("HelpIndex"));
    addTab(fieldAndList(indexFilter_, index_), QStringLiteral("Index"));

    searchField_ = new QLineEdit;
    searchField_->setObjectName(QStringLiteral("HelpSearch"));
    searchField_->setPlaceholderText(QStringLiteral("Words to search for"));
    searchField_->setClearButtonEnabled(true);
    results_ = new QListWidget;
    results_->setObjectName(QStringLiteral("HelpSearchResults"));
    addTab(fieldAndList(searchField_, results_), QStringLiteral("Search"));

    // textChanged comes only when the text changes, so the unfiltered index has to be filled once
    // by hand. The search list starts empty.
    fillIndex(QString());
    connect(indexFilter_, &QLineEdit::textChanged, this, &HelpNavigationWidget::fillIndex);
    connect(indexFilter_, &QLineEdit::returnPressed, this, [this] {
        if (index_->count() > 0)
            open(index_->item(0));
    });
    connect(searchField_, &QLineEdit::textChanged, this, &HelpNavigationWidget::fillSearch);
    connect(searchField_, &QLineEdit::returnPressed, this, [this] {
        if (results_->count() > 0)
            open(results_->item(0));
    });
    // Activation covers the keyboard, such as Enter on an entry; the click connections below let a
    // single click open a page too.
    for (QListWidget* list : {contents_, index_, results_})
        connect(list, &QListWidget::itemActivated, this, &HelpNavigationWidget::open);
    connect(contents_, &QListWidget::itemClicked, this, &HelpNavigationWidget::open);
    connect(index_, &QListWidget::itemClicked, this, &HelpNavigationWidget::open);
    connect(results_, &QListWidget::itemClicked, this, &HelpNavigationWidget::open);
}

// Measures the text of each contents and index entry and adds the room around it: a widest entry
// of 200 with 60 of chrome asks for 260, unless the tab widget itself wants more. The search
// results are not counted, as they change with the query. The index counts as it is filtered at
// the time, so the full width comes from asking while the filter is empty.
QSize HelpNavigationWidget::sizeHint() const
{
    // The lists' frames and inner margins, the scroll bar, and the page's frame around them.
    const int chrome = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 16
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
        + 2 * style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this) + 24;
    int widest = 0;
    for (const QListWidget* list : {contents_, index_})
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
    const QSize base = QTabWidget::sizeHint();
    return {std::max(base.width(), widest + chrome), base.height()};
}

void HelpNavigationWidget::fillIndex(const QString& filter)
{
    // Clearing deletes the items, so no pointer to one may be kept across a change of the filter.
    index_->clear();
    for (const HelpIndexEntry& e : catalogue_.index(filter)) {
        // A term on another page than its own title names that page.
        const QString text = e.term == e.title ? e.term : QStringLiteral("%1 (%2)").arg(e.term, e.title);
        // An entry that is the page's own title opens at the top; another term is passed along to
        // be found in the text.
        addItem(index_, text, e.page, e.term == e.title ? QString() : e.term);
    }
}

void HelpNavigationWidget::fillSearch(const QString& query)
{
    results_->clear();
    // The whole query selects the pages, but just its first word is looked for in the opened page:
    // "  fuel tank" gives "fuel". An empty query gives an empty word.
    const QString first = query.simplified().section(u' ', 0, 0);
    for (const QString& page : catalogue_.search(query))
        addItem(results_, catalogue_.titleOf(page), page, first);
}

void HelpNavigationWidget::open(QListWidgetItem* item)
{
    // Calling an empty std::function would throw, so without a callback a click does nothing.
    if (item && open_)
        open_(pageUrl(item->data(kPageRole).toString()), item->data(kFindRole).toString());
}

// Compares the last part of the address with the page names, so "qrc:/help/121.html" marks the
// entry of "121.html". Setting the current row emits neither a click nor an activation, so this
// does not lead back into open().
void HelpNavigationWidget::pageShown(const QUrl& page)
{
    const QString name = page.fileName();
    for (int i = 0; i < contents_->count(); ++i)
        if (contents_->item(i)->data(kPageRole).toString() == name) {
            contents_->setCurrentRow(i);
            return;
        }
    // A page that is not in the contents leaves no row selected, rather than the previous page's.
    contents_->clearSelection();
}

} // namespace vornak
