// SPDX-License-Identifier: MIT
#pragma once
// "New TIE Object": which kind of document New creates. Kinds without a window yet are shown
// disabled.
#include <QDialog>
#include <QList>

class QRadioButton;

namespace vornak {

struct DocumentKind;

// NewObjectDialog (TNewTIEObjectDlg)
class NewObjectDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewObjectDialog(QWidget* parent = nullptr);

    // The kind whose button is chosen; "TIE Mission" when the dialog opens.
    const DocumentKind* chosenKind() const;
    // Chooses the button of `kind` when that kind is available; returns whether it did.
    bool choose(const DocumentKind& kind);

private:
    QList<QRadioButton*> buttons_;   // in the order of documentKinds()
};

} // namespace vornak
