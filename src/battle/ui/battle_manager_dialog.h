// SPDX-License-Identifier: MIT
#pragma once
// "Battle Manager": the game's twenty battle slots, with Import, Export and Delete working directly
// on the game's resource and mission directories. Made for each use and destroyed afterwards; the
// slots live only while it is open.
#include "battle/battle_manager.h"
#include "widgets/dialogs.h"

#include <QDialog>

class QListWidget;

namespace vornak {

struct AppSettings;

// BattleManagerDialog (TBattleDlg)
class BattleManagerDialog : public QDialog, public BattleManagerUi {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 126;

    // The manager of the settings' directories, held by reference.
    explicit BattleManagerDialog(AppSettings& settings, QWidget* parent = nullptr);

    // Reads the twenty slots and fills the list, the first line selected.
    void ListBattles();
    const BattleManager& manager() const { return manager_; }

    void ImportBtnClick();
    void ExportBtnClick();
    void DeleteBtnClick();
    void ImportArchiveBtnClick();
    void HelpBtnClick();

    // BattleManagerUi, through the program's message boxes and file dialogs.
    void ShowError(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    bool AskConfirmation(const std::string& text) override;
    bool AskQuestion(const std::string& text) override;
    std::optional<std::filesystem::path> ChooseImportFile() override;
    std::optional<std::filesystem::path> ChooseExportFile() override;
    std::optional<std::filesystem::path> ChooseArchiveFile() override;
    // "Choose a Battle": a list of the archive's battles (BattleList), OK and Cancel.
    std::optional<int> ChooseBattle(const std::vector<BattleChoice>& battles) override;

private:
    void fillList();

    AppSettings& settings_;
    MessageBoxQuestions questions_{this};
    BattleManager manager_;
    QListWidget* battleBox_ = nullptr;
    int listed_ = 0;   // the manager's listing the list shows
};

// "&Battle Manager...": creates the dialog on the settings, lists the slots and runs it.
void runBattleManager(QWidget* parent, AppSettings& settings);

} // namespace vornak
