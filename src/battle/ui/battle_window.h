// SPDX-License-Identifier: MIT
#pragma once
// The document window of one battle file, on four pages: "General" (names and titles), "Missions"
// (the battle's missions and their descriptions), "Battle Bitmap" (the battle picture: load,
// save, clear) and "Galaxy Bitmap" (the battle's square on the galaxy picture, dragged by mouse).
// The window is a view of a BattleDocument, which holds the battle, its history and every rule;
// each edit of a control is one change of the document.
#include "widgets/document_window.h"
#include "battle/battle_document.h"

#include <QList>
#include <string>
#include <vector>

class QImage;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vornak {

// The galaxy picture of the game's "Tour of Duty Desk" room, on which each battle marks its square:
// a spiral galaxy among stars, 186 x 77 pixels, 8 bits a pixel with galaxyColors as its colours.
const QImage& galaxyPicture();

// BattleWindow (TBattleWindow)
class BattleWindow : public DocumentWindow {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 477;
    enum Page { GeneralPage = 0, MissionsPage = 1, BattleBitmapPage = 2, GalaxyBitmapPage = 3 };

    explicit BattleWindow(AppSettings& settings, QWidget* parent = nullptr);

    int helpContext() const override { return kHelpContext; }
    QString defaultExtension() const override { return QStringLiteral(".lfd"); }
    // The battle window has no menus of its own.
    QList<QMenu*> documentMenus() override { return {}; }
    // makeNewBattle, named after the window's caption.
    void newDocument() override;
    // readBattleFile, decodePicture, then the controls. A TEXT header that disagrees with its
    // directory entry shows "Error reading LFD file!" once per field and reading goes on. After a
    // read that was abandoned the window shows a new battle and counts as never saved.
    QString loadDocument(const QString& file) override;
    // writeBattleFile. A battle beyond the file's limits is refused.
    QString saveDocument(const QString& file) override;
    QString writeCopy(const QString& file) const override;

    const BattleDocument& document() const { return *doc_; }

    Page currentPage() const;
    void showPage(Page page);

    // The seven edits of the "General" page and the memo's lines, as the document stores them.
    BattleTexts editedTexts() const;
    std::vector<std::string> memoLines() const;

    // "Missions" page.
    void MissionListChange();
    void UpBtnClick();
    void DownBtnClick();
    void AddBtnClick();
    void DeleteBtnClick();
    // "Battle Bitmap" page.
    void LoadBtnClick();
    void SaveBtnClick();
    void ClearBtnClick();

    // "Galaxy Bitmap" page, in galaxy box pixels; the box's mouse events call these.
    void GBoxMDown(int x, int y);
    void GBoxMMove(int x, int y);
    void GBoxMUp();

protected:
    // A battle's read tells each warning as an error message.
    void showReadWarnings(const std::vector<std::string>& warnings) override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildMissionsPage();
    QWidget* buildBattleBitmapPage();
    QWidget* buildGalaxyBitmapPage();

    // The controls from the document's parts, without counting it as the user's change.
    void documentChanged(BattleParts parts);
    void showTexts();
    void showMissions();
    void showMemo();
    std::string captionName() const;

    BattleDocument* doc_ = nullptr;
    bool filling_ = false;                 // controls are being set from the document
    SquareDrag squareDrag_;               // the galaxy box's press, move and release

    QTabWidget* notebook_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* cutName_ = nullptr;
    QLineEdit* title1_ = nullptr;
    QLineEdit* title2_ = nullptr;
    QLineEdit* cut1_ = nullptr;
    QLineEdit* cut2_ = nullptr;
    QLineEdit* system_ = nullptr;
    QListWidget* msnBox_ = nullptr;
    QPlainTextEdit* msnDesc_ = nullptr;
    QWidget* battlePic_ = nullptr;
    QWidget* galaxyBox_ = nullptr;
};

} // namespace vornak
