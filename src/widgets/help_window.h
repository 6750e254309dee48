// SPDX-License-Identifier: MIT
#pragma once
// The program's help: HTML pages carried inside the program (":/help/"), one per help context
// number ("121.html" for the mission window) and a contents page ("index.html"), shown in a
// window of their own. Adding a page for a new dialog is adding assets/help/<number>.html.
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace vornak {

// The page of a help context number; the contents page for 0 and for numbers without a page.
QUrl helpPageUrl(int context);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the one help window (made on first use) at the page of `context`, and raises it. It
    // takes clicks while a modal dialog is open.
    static void showContext(int context);
    // The window if it exists, nullptr otherwise; closeInstance destroys it (at program end).
    static HelpWindow* instance();
    static void closeInstance();

    void showPage(const QUrl& url);
    QUrl currentPage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A modal dialog blocks every window but its own: help asked for while one is open becomes
    // a window of that dialog, and when the dialog closes it moves to the dialog's own modal
    // owner, or stands on its own, staying where it is.
    void belongTo(QWidget* owner);
    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
};

// Makes F1 inside the dialog `widget` open the page of `context`. Document windows have none of
// their own: the main window's F1 opens the page of the active document.
void bindHelpKey(QWidget* widget, int context);

} // namespace vornak
