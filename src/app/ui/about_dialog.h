// SPDX-License-Identifier: MIT
#pragma once
// The About box and the License Information box of the Help menu.
#include <QDialog>

namespace vornak {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

class LicenseDialog : public QDialog {
    Q_OBJECT
public:
    explicit LicenseDialog(QWidget* parent = nullptr);
    static QString licenseText();
};

} // namespace vornak
