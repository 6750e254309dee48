// SPDX-License-Identifier: MIT
#pragma once
// The document window of one mission: the "Ships", "Messages" and "Briefing" pages, the flight
// group and message lists, and the menus the main window merges into its menu bar while the
// window is active (one set shared by every mission window, acting on the active one).
#include "widgets/document_window.h"
#include "mission/dialog_result.h"
#include "mission/mission_document.h"
#include "mission/mission_clipboard.h"

#include <QList>

class QAction;
class QLabel;
class QListView;
class QPushButton;
class QTabWidget;

namespace vornak {
struct BriefingContent;
class BriefingPageWidget;
}

namespace vornak {

struct Finding;

// MissionWindow (TTIEMissionWindow)
class MissionWindow : public DocumentWindow {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 121;
    enum Page { ShipsPage = 0, MessagesPage = 1, BriefingPage = 2 };

    explicit MissionWindow(AppSettings& settings, QWidget* parent = nullptr);
    ~MissionWindow() override;

    int helpContext() const override { return kHelpContext; }
    QString defaultExtension() const override { return QStringLiteral(".tie"); }
    // The menus every mission window shares; from now on their commands act on this window.
    QList<QMenu*> documentMenus() override;
    void newDocument() override;
    QString loadDocument(const QString& file) override;
    QString saveDocument(const QString& file) override;
    QString writeCopy(const QString& file) const override;
    void settingsChanged() override;
    QSize sizeHint() const override { return QSize(560, 440); }

    MissionDocument& document() { return *document_; }
    const MissionFile& mission() const { return document_->mission(); }

    // Rebuilds both lists and both counts from the mission, keeping each list's current line.
    void RefreshLists();
    // After a successful save: the mission check, shown only when it found something.
    void CheckMissionAtSave();
    // After the check, when the settings ask for it: the verifier's findings, shown only when it
    // found an error or a warning.
    void VerifyMissionAtSave();
    // "Verify Mission...": the findings, where a double-click opens the editor of what they concern.
    void VerifyMissionClick();

    Page currentPage() const;
    void showPage(Page page);
    // The "Briefing" page, built the first time it is shown or needed: until then the window
    // holds only an empty tab for it.
    BriefingPageWidget& briefingPage();

    // The commands of the lists; each acts only while its page is showing.
    void NewShipClick();
    void DuplicateShipClick();
    void DeleteShipClick();
    void NewMessageClick();
    void DuplicateMessageClick();
    void DeleteMessageClick();
    // The editors of the list's current line, provided a line is selected.
    void EditShipClick();
    void EditMessageClick();

    // The Edit menu's clipboard commands, on the list of the page showing ("Ships" or
    // "Messages"); on the "Briefing" page they do nothing.
    void CutLines(MissionClipboard& clipboard);
    void CopyLines(MissionClipboard& clipboard) const;
    void PasteLines(const MissionClipboard& clipboard);
    void SelectAllLines();
    // The same four as the window's edit actions, on the clipboard it shares (the main window's,
    // which outlives every mission; until one is shared, the window's own).
    QAction* editAction(EditCommand command) const override;
    void shareClipboard(MissionClipboard& clipboard) { clipboard_ = &clipboard; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildListPage(const QString& countCaption, QLabel*& count, QListView*& list,
                           const QString& newName, const QString& deleteName, const QString& duplicateName);
    static QList<QMenu*> buildMenus();
    // The shared menus' item named `name`, on this window.
    void triggerMenuItem(const char* name);
    void buildKeys();
    void buildEditActions();
    void placeBrfTracker();   // the window's width less 26 pixels, along the page's foot
    // The window's part of a change: a refusal is shown as an error.
    void showRefusal(const std::string& refusal);
    // Pushes `command` (a rule of mission_lists.h) as one change named `text`.
    template <class Command> void listCommand(const QString& text, Command command);
    // What becomes of a dialog's result when the file was reloaded while the dialog was open.
    enum class OnReload {
        NotApplied,   // the user is told it was not applied
        // The user is asked whether to apply it to the reloaded mission, provided that mission
        // holds the part in the dialog's place as the dialog opened on it (and, with labels, the
        // same labels in the trigger lists the dialog showed); otherwise told as above.
        OfferedForSamePart,
        OfferedForSamePartAndLabels,
    };
    // Runs `dialog` on the mission as it stands, outside any change of the document, and stores
    // the part it returns in `place` as one change named `text`. A dialog returns nothing on
    // Cancel or when it changed no byte.
    template <class Part, class Dialog>
    void runDialog(const QString& text, const MissionPlace<Part>& place, OnReload onReload, Dialog dialog);
    // Whether the mission is still the one read at `revision`; when not, the user is told that
    // what the dialog made is not applied.
    bool stillCurrent(quint64 revision);
    void documentChanged(MissionParts parts);
    // The one way the briefing page changes the mission: one change named `what`.
    void editBriefing(const BriefingContent& after, const QString& what);
    void showFindings(bool withCheckRules);
    void openFinding(const Finding& finding);
    QListView* visibleList() const;   // nullptr on the "Briefing" page
    // The "Messages" page's list, the page built the first time it is shown or needed.
    QListView* messagesList();
    std::vector<int> selectedLines() const;

    MissionDocument* document_ = nullptr;
    bool editingBriefing_ = false;   // the briefing page's own edit is being made
    QTabWidget* notebook_ = nullptr;
    QLabel* numFGs_ = nullptr;
    QLabel* numMsgs_ = nullptr;
    QListView* ships_ = nullptr;
    QListView* messages_ = nullptr;   // nullptr until messagesList() builds its page
    QWidget* messagesTab_ = nullptr;
    BriefingPageWidget* briefing_ = nullptr;   // nullptr until briefingPage() builds it
    QWidget* briefingTab_ = nullptr;
    MissionClipboard ownClipboard_;
    MissionClipboard* clipboard_ = &ownClipboard_;
    QList<QAction*> editActions_;   // in the order of EditCommand
};

} // namespace vornak
