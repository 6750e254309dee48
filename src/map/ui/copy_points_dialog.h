// SPDX-License-Identifier: MIT
#pragma once
// "Copy Points": one point of one flight group (or of each group itself) copied onto a point of
// the chosen flight groups.
#include <QDialog>
#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;


namespace vornak {

// CopyPointsDialog (TCopyPointsDlg)
class CopyPointsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 117;

    // `labels`: the flight group labels of the map's "Selected" list; there is at least one.
    explicit CopyPointsDialog(const QStringList& labels, QWidget* parent = nullptr);

    int source() const;                 // -1 for "All Flight Groups"
    int fromPoint() const;
    std::vector<int> targets() const;   // in index order
    int toPoint() const;
    bool overwrite() const;

    void FromFlightGroupChange();

private:
    QComboBox* fromFlightGroup_ = nullptr;
    QComboBox* fromPoint_ = nullptr;
    QListWidget* toFlightGroups_ = nullptr;
    QComboBox* toPoint_ = nullptr;
    QCheckBox* overwriteUsed_ = nullptr;
    int numFGs_ = 0;
};

} // namespace vornak
