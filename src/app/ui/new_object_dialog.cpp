// SPDX-License-Identifier: MIT
#include "app/ui/new_object_dialog.h"

#include "app/ui/document_kinds.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vornak {

// Offers one radio button for each entry of documentKinds() and ties the two by position: button i
// stands for entry i, so buttons_ must keep that table's order and length. chosenKind() hands out
// a pointer into the table and choose() looks its kind up by address, so both need documentKinds()
// to refer to the same lasting table at each call.
NewObjectDialog::NewObjectDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewTIEObjectDlg"));
    setWindowTitle(QStringLiteral("New TIE Object"));

    auto* group = new QGroupBox(QStringLiteral("Object"), this);
    auto* groupLayout = new QVBoxLayout(group);
    const auto& kinds = documentKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        auto* b = new QRadioButton(kinds[i].newCaption, group);
        // Object names count from 1 and buttons_ from 0, so entry 0 is "RadioButton1".
        b->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        groupLayout->addWidget(b);
        buttons_.append(b);
    }
    if (!buttons_.isEmpty())
        buttons_.front()->setChecked(true);   // "TIE Mission"

    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

const DocumentKind* NewObjectDialog::chosenKind() const
{
    const auto& kinds = documentKinds();
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return &kinds[std::size_t(i)];
    // Reached only when no button is checked, as with an empty table, so the result can be null.
    return nullptr;
}

bool NewObjectDialog::choose(const DocumentKind& kind)
{
    const auto& kinds = documentKinds();
    // Compares addresses, not contents: a copy of a table entry matches nothing and leaves the
    // choice as it was.
    for (int i = 0; i < buttons_.size(); ++i)
        if (&kinds[std::size_t(i)] == &kind) {
            buttons_[i]->setChecked(true);
            return true;
        }
    return false;
}

} // namespace vornak
