// SPDX-License-Identifier: MIT
#pragma once
// The About box and the License Information box of the Help menu.
#include <QDialog>

namespace vornak {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

class TLicenseDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLicenseDlg(QWidget* parent = nullptr);
    static QString licenseText();
};

} // namespace vornak
