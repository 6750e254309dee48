// SPDX-License-Identifier: MIT
#include "app/ui/about_dialog.h"

#include "app/ui/splash_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace vornak {

namespace {

// Both dialogs end in this one button: pressing it emits the box's accepted signal, which runs the
// dialog's accept(), so exec() returns Accepted. The box is a child of the dialog and is deleted
// with it; the caller only has to place it in a layout.
QDialogButtonBox* okButton(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    // Enter presses the default button.
    ok->setDefault(true);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    return box;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));

    auto* picture = new QLabel(this);
    picture->setPixmap(vornakPicture(360, 150));
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setFrameShadow(QFrame::Sunken);

    auto* product = new QLabel(QStringLiteral("<b>Vornak</b>"), this);
    product->setObjectName(QStringLiteral("ProductName"));
    // The macro must expand to a string literal: it is joined to "Version " at compile time, which
    // a variable could not be.
    auto* version = new QLabel(QStringLiteral("Version " VORNAK_VERSION), this);
    version->setObjectName(QStringLiteral("Version"));
    auto* comments = new QLabel(
        QStringLiteral("An editor for the mission, battle and pilot files of the game TIE Fighter.\n\n"
                       "TIE Fighter is a trademark of its owners. Vornak is an independent program; "
                       "it is not made, supported or endorsed by the makers of the game."),
        this);
    comments->setObjectName(QStringLiteral("Comments"));
    comments->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addSpacing(6);
    layout->addWidget(comments);
    layout->addWidget(okButton(this));
    // The width is the picture's 360 plus its frame, and 40 more for the margins beside it. With
    // the width fixed, the wrapped comments have a definite width from which their height follows.
    setFixedWidth(picture->sizeHint().width() + 40);
}

// The terms are the LICENSE file of the source tree, carried as the resource ":/LICENSE"
// (packaging/CMakeLists.txt adds it), so the box, the file and the package's copyright say the same.
QString LicenseDialog::licenseText()
{
    QFile terms(QStringLiteral(":/LICENSE"));
    // Opened outside the assertion, because a release build drops the asserted expression and
    // would then never open the resource.
    const bool opened = terms.open(QIODevice::ReadOnly);
    Q_ASSERT(opened);
    // The file's lines are broken at 80 columns; the box wraps each paragraph to its own width.
    QStringList paragraphs = QString::fromUtf8(terms.readAll()).trimmed().split(QStringLiteral("\n\n"));
    // Blank lines have already split the text, so a newline still inside a paragraph is only a
    // line break: "a\nb\n\nc" gives "a b" and "c".
    for (QString& paragraph : paragraphs)
        paragraph.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Added after the loop, so the program's own paragraphs frame the licence terms without
    // passing through the unwrapping.
    paragraphs.prepend(QStringLiteral("Vornak, an editor for the data files of TIE Fighter."));
    paragraphs.append(QStringLiteral("Vornak contains no part of the game. The game, its files and its names "
                                     "belong to their owners; the missions, battles and pilots you make with "
                                     "Vornak are your own."));
    return paragraphs.join(QStringLiteral("\n\n"));
}

LicenseDialog::LicenseDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LicenseDlg"));
    setWindowTitle(QStringLiteral("License Information"));
    auto* text = new QPlainTextEdit(licenseText(), this);
    text->setObjectName(QStringLiteral("LicenseText"));
    text->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives the text all the extra height when the box is enlarged.
    layout->addWidget(text, 1);
    layout->addWidget(okButton(this));
    resize(520, 360);
}

} // namespace vornak
