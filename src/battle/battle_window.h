#pragma once
// The document window of one battle file, on four pages: "General" (names and titles), "Missions"
// (the battle's missions and their descriptions), "Battle Bitmap" (the battle picture: load,
// save, clear) and "Galaxy Bitmap" (the battle's square on the galaxy picture, dragged by mouse).
// The window binds its controls to a TBattleDocument, which holds the battle and every rule.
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
// a spiral galaxy among stars, 186 x 77 pixels, 8 bits a pixel with GalaxyColors as its colours.
const QImage& GalaxyPicture();

class TBattleWindow : public TDocumentWindow {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 477;
    enum Page { GeneralPage = 0, MissionsPage = 1, BattleBitmapPage = 2, GalaxyBitmapPage = 3 };

    explicit TBattleWindow(TAppSettings& settings, QWidget* parent = nullptr);

    int helpContext() const override { return kHelpContext; }
    QString defaultExtension() const override { return QStringLiteral(".lfd"); }
    // The battle window has no menus of its own.
    QList<QMenu*> documentMenus() override { return {}; }
    // NewBattle, named after the window's caption.
    void newDocument() override;
    // ReadBattleFile, DecodePicture, ShowTexts. A TEXT header that disagrees with its directory
    // entry shows "Error reading LFD file!" once per field and reading goes on. After a read that
    // was abandoned the window shows a new battle and counts as never saved.
    QString loadDocument(const QString& file) override;
    // StoreControls, then WriteBattleFile. A battle beyond the file's limits is refused.
    QString saveDocument(const QString& file) override;

    const TBattleDocument& document() const { return doc_; }

    Page currentPage() const;
    void showPage(Page page);

    // The seven edits of the "General" page and the memo's lines, as StoreControls takes them.
    TBattleTexts editedTexts() const;
    std::vector<std::string> memoLines() const;

    // "Missions" page.
    void MsnChange();
    void UpBtnClick();
    void DnBtnClick();
    void AddBtnClick();
    void DelBtnClick();
    // "Battle Bitmap" page.
    void LoadBtnClick();
    void SaveBtnClick();
    void ClearBtnClick();

    // "Galaxy Bitmap" page, in galaxy box pixels; the box's mouse events call these.
    void GBoxMDown(int x, int y);
    void GBoxMMove(int x, int y);
    void GBoxMUp();

private:
    QWidget* buildGeneralPage();
    QWidget* buildMissionsPage();
    QWidget* buildBattleBitmapPage();
    QWidget* buildGalaxyBitmapPage();

    // Groups to controls (ShowTexts) and the list and memo from a view of the "Missions" page,
    // without counting either as the user's change.
    void showTexts(const TBattleShown& shown);
    void showMissions(const TMissionListView& view);
    void showMemo(const std::vector<std::string>& lines);
    void repaintPictures();
    void changed() { setModified(true); }
    std::string captionName() const;

    TBattleDocument doc_;
    bool filling_ = false;                 // controls are being set from the document
    std::vector<std::string> shownMemo_;   // the memo's lines as last shown
    bool memoEdited_ = false;              // the user typed into the memo since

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
