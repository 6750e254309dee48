// SPDX-License-Identifier: MIT
#pragma once
// "Preferences": the game's directories and program file, and the display options. The only
// place where the settings change.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vornak {

struct AppSettings;

// PreferencesDialog (TPrefDialog)
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 100;

    explicit PreferencesDialog(QWidget* parent = nullptr);

    // Every control shows the setting it edits.
    void load(const AppSettings& settings);
    // Every control's value into the settings.
    void store(AppSettings& settings) const;

private:
    // The "Browse..." button beside `field`: a file dialog for the program, a folder dialog else.
    QPushButton* addBrowseButton(QLineEdit* field, const QString& label, bool isFolder);

    QLineEdit* tieExe_;
    QLineEdit* tieDir_;
    QLineEdit* resourceDir_;
    QLineEdit* missionDir_;
    QCheckBox* showNames_;
    QCheckBox* showTypes_;
    QCheckBox* stopOnPoints_;
    QCheckBox* checkMission_;
    QCheckBox* verifyMission_;
    QCheckBox* shortIds_;
};

} // namespace vornak
