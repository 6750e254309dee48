// SPDX-License-Identifier: MIT
#include "widgets/dialog_buttons.h"

#include "widgets/dialogs.h"
#include "widgets/help_window.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vornak {

namespace {

// Makes a dialog's closing buttons, connects them and arranges them in a row or a column.
// addDialogButtons comes first, and its result is passed to buttonRow or buttonColumn. The dialog
// owns the buttons from their making, but the returned layout has no parent, so the caller must
// put it into the dialog's own.
QPushButton* button(QDialog* dialog, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, dialog);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QBoxLayout* addButtons(QBoxLayout* layout, const DialogButtons& b)
{
    layout->addWidget(b.ok);
    layout->addWidget(b.cancel);
    layout->addWidget(b.help);
    return layout;
}

} // namespace

DialogButtons addDialogButtons(QDialog* dialog, int helpContext)
{
    DialogButtons b{button(dialog, "OKBtn", QStringLiteral("OK")), button(dialog, "CancelBtn", QStringLiteral("Cancel")),
                     button(dialog, "HelpBtn", QStringLiteral("&Help"))};
    b.ok->setDefault(true);
    // Cancel keeps Qt's auto-default, so Return presses it while it has the focus; Help gives that
    // up and leaves Return to the default button.
    b.help->setAutoDefault(false);
    QObject::connect(b.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // ui() is looked up at the click, so a replacement set after the dialog was built is still
    // used. With the dialog as context, the connection ends when the dialog is destroyed.
    QObject::connect(b.help, &QPushButton::clicked, dialog,
                     [dialog, helpContext] { ui().showHelp(dialog, helpContext); });
    bindHelpKey(dialog, helpContext);
    return b;
}

QBoxLayout* buttonRow(const DialogButtons& buttons)
{
    auto* row = new QHBoxLayout;
    // Stretch before the buttons pushes them right; in buttonColumn it comes after them and pushes
    // them up.
    row->addStretch(1);
    return addButtons(row, buttons);
}

QBoxLayout* buttonColumn(const DialogButtons& buttons)
{
    auto* column = addButtons(new QVBoxLayout, buttons);
    column->addStretch(1);
    return column;
}

} // namespace vornak
