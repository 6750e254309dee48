// SPDX-License-Identifier: MIT
#pragma once
// The side of the help window: the contents list, the index with its filter field, and the search
// field with the pages it finds.
#include "base/help_catalogue.h"

#include <QTabWidget>
#include <QUrl>

#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace vornak {

class HelpNavigationWidget : public QTabWidget {
    Q_OBJECT
public:
    // `openPage` shows a page and, when `find` is not empty, the first place that text appears.
    using OpenPage = std::function<void(const QUrl& page, const QString& find)>;
    HelpNavigationWidget(const HelpCatalogue& catalogue, OpenPage openPage, QWidget* parent = nullptr);

    // The catalogue of the pages the program carries (":/help/").
    static HelpCatalogue builtInCatalogue();

    // Marks the page shown in the contents list.
    void pageShown(const QUrl& page);

    // Wide enough to show the longest entry of the contents and the index whole.
    QSize sizeHint() const override;

private:
    void fillIndex(const QString& filter);
    void fillSearch(const QString& query);
    void open(QListWidgetItem* item);

    HelpCatalogue catalogue_;
    OpenPage open_;
    QListWidget* contents_;
    QLineEdit* indexFilter_;
    QListWidget* index_;
    QLineEdit* searchField_;
    QListWidget* results_;
};

} // namespace vornak
