/*
 * Builds two small information dialogs: one with the program's picture, name, version and
 * trademark notice, the other with the license text in a read-only box. Both end in the OK button
 * made by okButton, which closes them as accepted. The widgets all get a Qt parent, so they are
 * deleted with their dialog and nothing is freed by hand.
 */
#include "app/about_dialog.h"

#include "app/splash_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vornak {

namespace {

// The box is a child of the dialog but has no place in it until the caller adds it to its layout.
// A click on a button with AcceptRole makes the box emit accepted(); without the connection to
// accept() the dialog would stay open.
QDialogButtonBox* okButton(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    return box;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));

    auto* picture = new QLabel(this);
    picture->setPixmap(VornakPicture(360, 150));
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setFrameShadow(QFrame::Sunken);

    auto* product = new QLabel(QStringLiteral("<b>Vornak</b>"), this);
    product->setObjectName(QStringLiteral("ProductName"));
    auto* version = new QLabel(QStringLiteral("Version 1.0"), this);
    version->setObjectName(QStringLiteral("Version"));
    // This text holds no tags, so QLabel takes it as plain text and keeps the blank line. With
    // markup in it, the line breaks would collapse into spaces.
    auto* comments = new QLabel(
        QStringLiteral("An editor for the mission, battle and pilot files of the game TIE Fighter.\n\n"
                       "TIE Fighter is a trademark of its owners. Vornak is an independent program; "
                       "it is not made, supported or endorsed by the makers of the game."),
        this);
    comments->setObjectName(QStringLiteral("Comments"));
    // Without wrapping, the long sentences would ask for far more than the fixed width set below.
    comments->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addSpacing(6);
    layout->addWidget(comments);
    layout->addWidget(okButton(this));
    // Read after the frame is set, so the hint covers the 360-pixel picture and its frame; the 40
    // leaves room for the margins.
    setFixedWidth(picture->sizeHint().width() + 40);
}

QString TLicenseDlg::licenseText()
{
    return QStringLiteral(
        "Vornak, an editor for the data files of TIE Fighter.\n"
        "\n"
        "You may use Vornak free of charge, make copies of it and give them to others, provided "
        "that you pass it on whole and unchanged, with this notice, and ask nothing for it.\n"
        "\n"
        "Vornak is provided as it is, without warranty of any kind, express or implied, including "
        "the warranties of merchantability and of fitness for a particular purpose. The whole risk "
        "as to its quality and performance is with you. In no event shall its authors be liable "
        "for any damages arising from its use, including lost or damaged files; keep copies of the "
        "files you edit.\n"
        "\n"
        "Vornak contains no part of the game. The game, its files and its names belong to their "
        "owners; the missions, battles and pilots you make with Vornak are your own.");
}

TLicenseDlg::TLicenseDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LicenseDlg"));
    setWindowTitle(QStringLiteral("License Information"));
    auto* text = new QPlainTextEdit(licenseText(), this);
    text->setObjectName(QStringLiteral("LicenseText"));
    text->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives the text the extra height when the dialog is resized.
    layout->addWidget(text, 1);
    layout->addWidget(okButton(this));
    resize(520, 360);
}

} // namespace vornak
