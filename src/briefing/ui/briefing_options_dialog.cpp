// SPDX-License-Identifier: MIT
#include "briefing/ui/briefing_options_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "widgets/pick_list.h"
#include "mission/mission.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vornak {

namespace {

// Shows the briefing options as text fields and a pick list, and turns them back into values on
// OK. fields() collects the raw text, reading() interprets it against the mission, and accept()
// lets the dialog close only when the reading has no refusal. editBriefingOptions() works on a
// copy of the header and event table, which is both the dialog's mission and the place where the
// accepted options are stored.
constexpr const char* kUnknownNote =
    "It is presently unknown what these values do to the briefing.  They all effect the breifing in some "
    "manner, but leaving them set to zero allows the breifing to run just fine for now.";

// The width is that of `digits` zeros and 14 pixels for the frame, so 4 makes room for "0000". It
// sets the size only: longer text can still be typed, and is judged later by reading().
QLineEdit* field(QWidget* parent, const char* name, const std::string& text, int digits)
{
    auto* f = new QLineEdit(fromGameText(text), parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 14);
    return f;
}

} // namespace

// The mission is kept by reference and read again on each reading(), so it must outlive the
// dialog. editBriefingOptions() ensures this by declaring its copy before the dialog.
BriefingOptionsDialog::BriefingOptionsDialog(const BriefingOptionsFields& fields, const MissionFile& mission,
                                               QWidget* parent)
    : QDialog(parent), mission_(mission), opened_(fields)
{
    setObjectName(QStringLiteral("BreifingOptionsDialog"));
    setWindowTitle(QStringLiteral("Briefing Options"));

    auto* questions = new QGroupBox(QStringLiteral("Briefing Questions"), this);
    officers_ = newPickList(questions, QStringLiteral("OfficersSel"));
    fillPickList(officers_, {"None", "Both Officers", "Flight Officer", "Secret Order Officer"}, fields.officers);
    auto* officersLabel = new QLabel(QStringLiteral("Officers Present at Briefing"), questions);
    officersLabel->setBuddy(officers_);
    auto* q = new QHBoxLayout(questions);
    q->addWidget(officersLabel);
    q->addWidget(officers_, 1);

    auto* timing = new QGroupBox(QStringLiteral("Briefing Timing Options"), this);
    minutes_ = field(timing, "MinutesEdit", fields.minutes, 4);
    seconds_ = field(timing, "SecondsEdit", fields.seconds, 4);
    hundredths_ = field(timing, "HSecondsEdit", fields.hundredths, 4);
    auto* t = new QHBoxLayout(timing);
    auto* resetLabel = new QLabel(QStringLiteral("Breifing Reset Time"), timing);
    resetLabel->setBuddy(minutes_);
    t->addWidget(resetLabel);
    t->addStretch(1);
    // The first element names its type, std::pair, which the plain braces after it then take on;
    // without it the list would have no type to deduce.
    for (auto [edit, caption] : {std::pair{minutes_, "minutes"}, {seconds_, "seconds"}, {hundredths_, ".01 seconds"}}) {
        t->addWidget(edit);
        t->addWidget(new QLabel(QString::fromLatin1(caption), timing));
    }

    auto* unknown = new QGroupBox(QStringLiteral("Unknown Parameters"), this);
    option1_ = field(unknown, "Option1Edit", fields.option1, 7);
    option2_ = field(unknown, "Option2Edit", fields.option2, 7);
    option3_ = field(unknown, "Option3Edit", fields.option3, 7);
    auto* u = new QHBoxLayout(unknown);
    int n = 0;
    for (QLineEdit* edit : {option1_, option2_, option3_}) {
        // The counter is raised before use, so the captions run from "Option 1" to "Option 3".
        auto* label = new QLabel(QStringLiteral("Option %1").arg(++n), unknown);
        label->setBuddy(edit);
        u->addWidget(label);
        u->addWidget(edit);
        u->addStretch(1);
    }
    auto* note = new QLabel(QString::fromLatin1(kUnknownNote), this);
    note->setObjectName(QStringLiteral("UnknownNote"));
    note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(questions);
    layout->addWidget(timing);
    layout->addWidget(unknown);
    layout->addWidget(note);
    layout->addLayout(buttonRow(addDialogButtons(this, kHelpContext)));
    // The width is fixed before the height because the note wraps: how many lines it takes depends
    // on the width.
    setFixedWidth(qMax(sizeHint().width(), 420));
    // heightForWidth() gives no positive value when the height does not depend on the width; the
    // size hint is used then.
    setFixedHeight(heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());
}

// The values are matched by position, so their order here must be that of the members of
// BriefingOptionsFields. The time and option texts are handed on as typed, while the pick list
// also gets the officers value the dialog opened with.
BriefingOptionsFields BriefingOptionsDialog::fields() const
{
    return {pickValue(officers_, opened_.officers), toGameText(minutes_->text()), toGameText(seconds_->text()),
            toGameText(hundredths_->text()), toGameText(option1_->text()), toGameText(option2_->text()),
            toGameText(option3_->text())};
}

// Worked out afresh on each call, so accept() and editBriefingOptions() judge the same text by the
// same rule and nothing stored can go stale.
BriefingOptionsReading BriefingOptionsDialog::reading() const
{
    return readBriefingOptions(fields(), mission_);
}

void BriefingOptionsDialog::accept()
{
    const std::string refusal = reading().refusal;
    if (!refusal.empty()) {
        ui().showError(this, QString::fromLatin1(refusal.c_str()));
        // The refusal concerns the reset time, so the focus goes to the first of its three fields.
        minutes_->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<HeaderAndEventTable> editBriefingOptions(QWidget* parent, const MissionFile& mission)
{
    // The options are stored on the header and table the dialog opened on.
    MissionFile stored;
    stored.Header = mission.Header;
    stored.BriefingEvents = mission.BriefingEvents;
    BriefingOptionsDialog dialog(loadBriefingOptions(stored), stored, parent);
    if (ui().exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The dialog is closed but still exists, so its fields can be read.
    const BriefingOptionsReading r = dialog.reading();
    // After OK the refusal is already known to be empty; the test keeps a refused reading from
    // ever being stored. A false answer from applyBriefingOptions() is reported like Cancel.
    if (!r.refusal.empty() || !applyBriefingOptions(stored, r.options))
        return std::nullopt;
    return HeaderAndEventTable{std::move(stored.Header), std::move(stored.BriefingEvents)};
}

} // namespace vornak
