// SPDX-License-Identifier: MIT
#pragma once
// "Verify Mission": the verifier's findings in a list, errors first. A double-click on a finding
// that concerns a flight group, a message or the global goals opens its editor; the findings are
// then looked for again, so the list shows what is left to mend.
#include "base/verify_findings.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace vornak {

class VerifyMissionDialog : public QDialog {
    Q_OBJECT
public:
    using Verify = std::function<std::vector<Finding>()>;
    using Open = std::function<void(const Finding&)>;

    VerifyMissionDialog(Verify verify, Open open, QWidget* parent = nullptr);

    const std::vector<Finding>& findings() const { return findings_; }
    // The list as shown, one entry per line.
    QStringList lines() const;
    // Whether a double-click on this finding opens an editor.
    static bool Opens(const Finding& finding);

private:
    void refresh();
    void FindingsDblClick(QListWidgetItem* item);

    Verify verify_;
    Open open_;
    std::vector<Finding> findings_;
    QLabel* summary_;
    QListWidget* list_;
};

// "Error: flight group 3 "Alpha": It holds ..." as the list shows a finding.
QString findingLine(const Finding& finding);

} // namespace vornak
