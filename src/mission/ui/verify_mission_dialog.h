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

class TVerifyMissionDlg : public QDialog {
    Q_OBJECT
public:
    using Verify = std::function<std::vector<TFinding>()>;
    using Open = std::function<void(const TFinding&)>;

    TVerifyMissionDlg(Verify verify, Open open, QWidget* parent = nullptr);

    const std::vector<TFinding>& findings() const { return findings_; }
    // The list as shown, one entry per line.
    QStringList lines() const;
    // Whether a double-click on this finding opens an editor.
    static bool Opens(const TFinding& finding);

private:
    void refresh();
    void FindingsDblClick(QListWidgetItem* item);

    Verify verify_;
    Open open_;
    std::vector<TFinding> findings_;
    QLabel* summary_;
    QListWidget* list_;
};

// "Error: flight group 3 "Alpha": It holds ..." as the list shows a finding.
QString FindingLine(const TFinding& finding);

} // namespace vornak
