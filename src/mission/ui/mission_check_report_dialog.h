// SPDX-License-Identifier: MIT
#pragma once
// "Save Mission Results": the report of the mission check, shown after a save when the check
// found something. Made for each report and destroyed afterwards.
#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace vornak {

// MissionCheckReportDialog (TEWHDlg)
class MissionCheckReportDialog : public QDialog {
    Q_OBJECT
public:
    explicit MissionCheckReportDialog(const std::vector<std::string>& lines, QWidget* parent = nullptr);

    // The report as shown, one entry per line.
    QStringList lines() const;

private:
    QPlainTextEdit* data_;
    QPushButton* close_;
};

} // namespace vornak
