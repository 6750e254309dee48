// SPDX-License-Identifier: MIT
#include "mission/ui/verify_mission_dialog.h"

#include "base/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vornak {

// Shows the findings of a verifier in a list and hands a double-clicked one to a callback that
// opens its editor. The dialog knows neither the mission nor the editors: it works through the two
// functions given to the constructor, which have to stay callable as long as it lives. refresh()
// fills findings_ and the list in the same order, so a row number is also the index of its
// finding.
QString findingLine(const Finding& f)
{
    // The length is passed along because a string view need not end in a null character.
    QString severity = QString::fromLatin1(severityName(f.severity).data(), qsizetype(severityName(f.severity).size()));
    severity[0] = severity[0].toUpper();
    return severity + QStringLiteral(": ") + fromGameText(f.where) + QStringLiteral(": ") + fromGameText(f.advice);
}

bool VerifyMissionDialog::Opens(const Finding& f)
{
    // Both the tooltip and the double-click ask this, so they agree. A new subject opens nothing
    // until it gets a case here.
    switch (f.subject) {
    case Subject::FlightGroup:
    case Subject::Message:
    case Subject::GlobalGoal:
    case Subject::BriefingEvent:
    case Subject::Tag:
    case Subject::String:
    case Subject::Question:
        return true;
    default:
        return false;
    }
}

VerifyMissionDialog::VerifyMissionDialog(Verify verify, Open open, QWidget* parent)
    : QDialog(parent), verify_(std::move(verify)), open_(std::move(open))
{
    setObjectName(QStringLiteral("VerifyMissionDlg"));
    setWindowTitle(QStringLiteral("Verify Mission"));

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("Summary"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Findings"));
    list_->setWordWrap(true);
    // Wrapped texts give rows of different heights.
    list_->setUniformItemSizes(false);
    list_->setAlternatingRowColors(true);
    list_->setSpacing(1);
    connect(list_, &QListWidget::itemDoubleClicked, this, &VerifyMissionDialog::FindingsDblClick);

    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Double-click a finding to open its editor."), this), 1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(640, 360);
    // Needs summary_ and list_ to exist, and already calls the verifier during construction.
    refresh();
}

void VerifyMissionDialog::refresh()
{
    findings_ = verify_();
    list_->clear();
    int counts[3] = {0, 0, 0};
    for (const auto& f : findings_) {
        // The severity's number indexes both counts and icons, so it has to be 0 (error), 1
        // (warning) or 2 (note).
        ++counts[int(f.severity)];
        static constexpr QStyle::StandardPixmap icons[3] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxWarning,
                                                             QStyle::SP_MessageBoxInformation};
        // Passing list_ as parent appends the item and gives the list ownership; clear() deletes
        // it on the next refresh.
        auto* item = new QListWidgetItem(style()->standardIcon(icons[int(f.severity)]), findingLine(f), list_);
        item->setToolTip(Opens(f) ? QStringLiteral("Double-click to edit") : QString());
    }
    if (findings_.empty()) {
        summary_->setText(QStringLiteral("Nothing found: the mission keeps within the game's limits."));
        return;
    }
    // Only 1 takes the singular: counts of 1, 2 and 0 read "1 error, 2 warnings, 0 notes".
    const auto count = [](int n, const char* one) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(one) + (n == 1 ? "" : "s");
    };
    summary_->setText(count(counts[0], "error") + QStringLiteral(", ") + count(counts[1], "warning")
                      + QStringLiteral(", ") + count(counts[2], "note"));
}

void VerifyMissionDialog::FindingsDblClick(QListWidgetItem* item)
{
    const int row = list_->row(item);
    if (row < 0 || row >= int(findings_.size()) || !Opens(findings_[std::size_t(row)]))
        return;
    // The callback gets a reference into findings_, valid only until refresh() replaces the
    // vector. That refresh also deletes item, so nothing may use it afterwards.
    open_(findings_[std::size_t(row)]);
    refresh();
}

QStringList VerifyMissionDialog::lines() const
{
    // Taken from the list alone: without findings the result is empty, whatever the summary says.
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        out << list_->item(i)->text();
    return out;
}

} // namespace vornak
