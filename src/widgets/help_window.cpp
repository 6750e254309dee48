// SPDX-License-Identifier: MIT
#include "widgets/help_window.h"

#include "widgets/dialogs.h"
#include "widgets/help_navigation_widget.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vornak {

namespace {
// Shows help pages in a single shared window that stays usable while modal dialogs come and go.
// showContext makes the window when there is none, gives it to the active modal dialog, loads the
// page and brings it to the front. When that dialog hides, an event filter moves the window on to
// the next modal window above, or to no owner. The pointer clears itself when the window is
// deleted on closing, so the next call makes a new one.
QPointer<HelpWindow> theHelpWindow;

// The modal window nearest above `widget` (itself included) that is still showing, if any.
QWidget* modalOwnerOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        QWidget* top = w->window();
        if (top->isVisible() && top->isModal())
            return top;
        // Jumps to the window itself, so that the loop's step goes on to the window's own parent.
        w = top;
    }
    return nullptr;
}
} // namespace

// Context 121 gives "qrc:/help/121.html" when that page exists. Zero, a negative number or a
// number without a page gives the index page, so the result always has an address to show.
QUrl helpPageUrl(int context)
{
    if (context > 0) {
        const QString page = QStringLiteral(":/help/%1.html").arg(context);
        if (QFile::exists(page))
            return QUrl(QStringLiteral("qrc") + page);
    }
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Vornak Help"));
    // An open help window alone must not keep the application running once its other windows are
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    contents->setObjectName(QStringLiteral("ContentsBtn"));
    back_ = new QPushButton(QStringLiteral("&Back"), this);
    back_->setObjectName(QStringLiteral("BackBtn"));
    forward_ = new QPushButton(QStringLiteral("&Forward"), this);
    forward_->setObjectName(QStringLiteral("ForwardBtn"));
    // There is no history yet; the browser's availability signals below switch the buttons from
    // here on.
    back_->setEnabled(false);
    forward_->setEnabled(false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch(1);
    // Contents, index and search beside the page.
    auto* navigation = new HelpNavigationWidget(HelpNavigationWidget::builtInCatalogue(), [this](const QUrl& page, const QString& find) {
        // The page has to be loaded first, because find searches the text the browser holds at
        // that moment.
        showPage(page);
        if (!find.isEmpty())
            browser_->find(find);
    });
    auto* split = new QSplitter(this);
    split->addWidget(navigation);
    split->addWidget(browser_);
    // Extra width goes to the page, while the navigation keeps about the width its entries need.
    split->setStretchFactor(1, 1);
    const int side = navigation->sizeHint().width();
    split->setSizes({side, 600});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(split, 1);

    connect(contents, &QPushButton::clicked, this, [this] { showPage(helpPageUrl(0)); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    // Following the browser's source, not the buttons, keeps the marked entry right for links,
    // Back and Forward as well.
    connect(browser_, &QTextBrowser::sourceChanged, navigation, &HelpNavigationWidget::pageShown);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Vornak Help") : QStringLiteral("Vornak Help - ") + title);
    });
    // Esc and the platform's Close key (Ctrl+W) close the window.
    auto* closeKey = new QAction(this);
    closeKey->setObjectName(QStringLiteral("CloseKey"));
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    // Added only when the platform's own list lacks it, so the key is not bound twice.
    if (!closeKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
        closeKeys << QKeySequence(Qt::CTRL | Qt::Key_W);
    closeKey->setShortcuts(QList<QKeySequence>{QKeySequence(Qt::Key_Escape)} + closeKeys);
    closeKey->setShortcutContext(Qt::WindowShortcut);
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
    addAction(closeKey);
    resize(side + 640, 580);
}

void HelpWindow::showPage(const QUrl& url)
{
    browser_->setSource(url);
}

QUrl HelpWindow::currentPage() const
{
    return browser_->source();
}

void HelpWindow::showContext(int context)
{
    if (!theHelpWindow) {
        theHelpWindow = new HelpWindow;
        theHelpWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A modal dialog blocks input to windows that are not its descendants, so the help window must
    // become its child to be usable. Without such a dialog the owner is null and the window stands
    // alone.
    theHelpWindow->belongTo(QApplication::activeModalWidget());
    theHelpWindow->showPage(helpPageUrl(context));
    theHelpWindow->show();
    theHelpWindow->raise();
    theHelpWindow->activateWindow();
}

// Moves the window under another owner, or under none, and keeps the event filter on the current
// owner alone. An unchanged owner returns early, which avoids a needless hide and show.
void HelpWindow::belongTo(QWidget* owner)
{
    QWidget* current = parentWidget();
    if (owner == current)
        return;
    if (current)
        current->removeEventFilter(this);
    // Read before setParent, which hides the window and may lose its place. The Qt::Window flag
    // must be passed again, or the window would become a plain widget inside its owner.
    const bool shown = isVisible();
    const QRect place = geometry();
    setParent(owner, Qt::Window);
    if (owner)
        owner->installEventFilter(this);
    if (shown) {
        setGeometry(place);
        show();
    }
}

// Rescues the window from an owner that hides, which would take it off the screen too. With dialog
// B opened over modal dialog A, hiding B hands the window to A, and hiding A then leaves it
// without an owner. The visibility check leaves out hide events from the window system, such as
// minimising, where the owner still counts as visible.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == parentWidget() && !parentWidget()->isVisible())
        belongTo(modalOwnerOf(parentWidget()->parentWidget()));
    // The event is passed on, so the owner still handles its own hiding.
    return QWidget::eventFilter(watched, event);
}

HelpWindow* HelpWindow::instance()
{
    return theHelpWindow;
}

void HelpWindow::closeInstance()
{
    // Deletes at once instead of waiting for the event loop; without a window the pointer is null
    // and nothing happens.
    delete theHelpWindow.data();
}

// The action belongs to the widget and works while the focus is in it or in one of its children,
// so different parts of a window can each open their own page.
void bindHelpKey(QWidget* widget, int context)
{
    auto* help = new QAction(widget);
    help->setObjectName(QStringLiteral("HelpKey"));
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::HelpContents);
    // Some platforms define no key for help contents; F1 then stands in.
    help->setShortcuts(keys.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::Key_F1)} : keys);
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(help, &QAction::triggered, widget, [widget, context] { ui().showHelp(widget, context); });
    widget->addAction(help);
}

} // namespace vornak
