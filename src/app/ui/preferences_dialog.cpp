// SPDX-License-Identifier: MIT
#include "app/ui/preferences_dialog.h"

#include "widgets/dialogs.h"
#include "widgets/help_window.h"
#include "base/settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vornak {

namespace {
// Where a field's "Browse..." dialog opens: the folder the field names, or the folder of the file
// it names (for a command, of its first word), when that exists; otherwise the dialog's own choice.
QString browseStartFolder(const QString& fieldText, bool isFolder)
{
    QString path = fieldText.trimmed();
    // A command may carry arguments. When the whole text names nothing on disk, only the part
    // before the first space is kept: "c:\tie\tie.exe /x" becomes "c:\tie\tie.exe". A path with
    // spaces that does exist stays whole.
    if (!isFolder && !QFileInfo::exists(path))
        path = path.section(u' ', 0, 0);
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (info.isDir())
        return info.absoluteFilePath();
    // The named file or folder need not exist, only its parent: with "c:\tie\mission" missing, the
    // dialog opens in "c:\tie" if that is there.
    return QFileInfo(info.absolutePath()).isDir() ? info.absolutePath() : QString();
}
} // namespace

// Builds the controls with no values in them: load() fills them and store() reads them back. OK
// and Cancel only close the dialog with their result, so no setting changes until store() is
// called.
PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrefDialog"));
    setWindowTitle(QStringLiteral("Preferences"));

    auto* directories = new QGroupBox(QStringLiteral("Directories"), this);
    auto* dirLayout = new QVBoxLayout(directories);
    // Adds a label with an edit and its Browse button below it, and returns the edit for the
    // member that load() and store() use. isFolder decides whether Browse asks for a folder or a
    // file.
    auto addField = [&](const char* name, const QString& label, bool isFolder) {
        auto* l = new QLabel(label, directories);
        auto* e = new QLineEdit(directories);
        e->setObjectName(QString::fromLatin1(name));
        // The limit also applies to text set from code, so load() and Browse fill in at most 255
        // characters.
        e->setMaxLength(255);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 52);
        l->setBuddy(e);
        auto* row = new QHBoxLayout;
        row->addWidget(e, 1);
        row->addWidget(addBrowseButton(e, label, isFolder));
        dirLayout->addWidget(l);
        dirLayout->addLayout(row);
        dirLayout->addSpacing(4);
        return e;
    };
    tieExe_ = addField("TIEExe", QStringLiteral("Full path and name for TIE Fighter program file (c:\\tie\\tie.exe)"), false);
    tieDir_ = addField("TIEDir", QStringLiteral("TIE Fighter (c:\\tie)"), true);
    resourceDir_ = addField("ResourceDir", QStringLiteral("Resource (c:\\tie\\resource)"), true);
    missionDir_ = addField("MissionDir", QStringLiteral("Mission (c:\\tie\\mission)"), true);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optLayout = new QVBoxLayout(options);
    // The check box counterpart of addField; the boxes appear in the order of the calls.
    auto addBox = [&](const char* name, const QString& label) {
        auto* b = new QCheckBox(label, options);
        b->setObjectName(QString::fromLatin1(name));
        optLayout->addWidget(b);
        return b;
    };
    showNames_ = addBox("brfShowNames", QStringLiteral("Display FG Names in Briefing"));
    showTypes_ = addBox("BrfShowType", QStringLiteral("Display FG Types in Briefing"));
    stopOnPoints_ = addBox("brfStopOnPts", QStringLiteral("Stop Briefing Playback on Stop Points"));
    checkMission_ = addBox("CheckMsn", QStringLiteral("Check Mission for Errors during Save"));
    verifyMission_ = addBox("VerifyMsn", QStringLiteral("Verify Mission against the Game's Limits during Save"));
    shortIds_ = addBox("msgShortID", QStringLiteral("Use Short IDs in Message List Box when available"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("HelpBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The help role neither accepts nor rejects, so the dialog stays open with its edits while
    // help is shown. The help key is bound to the same context.
    connect(help, &QPushButton::clicked, this, [this] { ui().showHelp(this, kHelpContext); });
    bindHelpKey(this, kHelpContext);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(directories);
    layout->addWidget(options);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Takes the button's parent and object name from the field, so the field must have both already:
// "TIEExe" gives "TIEExeBrowse".
QPushButton* PreferencesDialog::addBrowseButton(QLineEdit* field, const QString& label, bool isFolder)
{
    auto* button = new QPushButton(QStringLiteral("Browse..."), field->parentWidget());
    button->setObjectName(field->objectName() + QStringLiteral("Browse"));
    // An auto-default button becomes the dialog's default while it has the focus, and Enter would
    // then press Browse instead of OK.
    button->setAutoDefault(false);
    // Drops the example path from the label: "Mission (c:\tie\mission)" gives "Mission". A label
    // without " (" is kept whole, since left(-1) returns the full string.
    const QString caption = label.left(label.indexOf(QStringLiteral(" ("))).trimmed();
    // The field's text is read at each click, so the dialog starts from what is typed now, not
    // from what load() put there.
    connect(button, &QPushButton::clicked, this, [this, field, caption, isFolder] {
        const QString chosen = isFolder ? ui().directoryName(this, caption, browseStartFolder(field->text(), true))
                                        : ui().openFileName(this, caption, browseStartFolder(field->text(), false),
                                                            QStringLiteral("All files (*)"));
        // An empty result leaves the field as it was. On Windows, "c:/tie" is shown as "c:\tie".
        if (!chosen.isEmpty())
            field->setText(QDir::toNativeSeparators(chosen));
    });
    return button;
}

// Must stay paired with store(): a setting handled in only one of them is either not shown or not
// taken back.
void PreferencesDialog::load(const AppSettings& s)
{
    tieExe_->setText(s.TIEExe);
    tieDir_->setText(s.TIEDir);
    resourceDir_->setText(s.ResourceDir);
    missionDir_->setText(s.MissionDir);
    showNames_->setChecked(s.ShowFGNames);
    showTypes_->setChecked(s.ShowFGTypes);
    stopOnPoints_->setChecked(s.StopOnStopPoints);
    checkMission_->setChecked(s.CheckMission);
    verifyMission_->setChecked(s.VerifyMission);
    shortIds_->setChecked(s.MsgShortIDs);
}

// Copies the controls as they stand, with no trimming and no check that the paths exist. It does
// not look at how the dialog was closed, so the caller must skip it after Cancel for the edits to
// be dropped.
void PreferencesDialog::store(AppSettings& s) const
{
    s.TIEExe = tieExe_->text();
    s.TIEDir = tieDir_->text();
    s.ResourceDir = resourceDir_->text();
    s.MissionDir = missionDir_->text();
    s.ShowFGNames = showNames_->isChecked();
    s.ShowFGTypes = showTypes_->isChecked();
    s.StopOnStopPoints = stopOnPoints_->isChecked();
    s.CheckMission = checkMission_->isChecked();
    s.VerifyMission = verifyMission_->isChecked();
    s.MsgShortIDs = shortIds_->isChecked();
}

} // namespace vornak
