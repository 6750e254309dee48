// SPDX-License-Identifier: MIT
#include "mission/ui/end_of_mission_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "mission/mission.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vornak {

namespace {

// Shows six stored message lines in three boxes of two and hands back the edited header.
// `editEndOfMission` loads the texts from a copy of the header, the constructor builds a field for
// each from the table, and `texts` reads the fields back by the same line numbers for storing. The
// enum value of a line ties the three together: it picks the text to show and the slot of its
// field.
struct Group {
    const char* caption;
    EndMessageLine first, second;
    const char* firstName;
    const char* secondName;
};
constexpr Group kGroups[] = {
    {"Primary Mission Success", kPriSucc1, kPriSucc2, "PriSucc1", "PriSucc2"},
    {"Primary Mission Failure", kPriFail1, kPriFail2, "PriFail1", "PriFail2"},
    {"Secondary Mission Success", kSecSucc1, kSecSucc2, "SecSucc1", "SecSucc2"},
};

} // namespace

EndOfMissionDialog::EndOfMissionDialog(const EndOfMissionTexts& texts, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EndofMissionDlg"));
    setWindowTitle(QStringLiteral("End of Mission Messages"));

    auto* layout = new QVBoxLayout(this);
    int groupNumber = 0;
    for (const Group& g : kGroups) {
        auto* box = new QGroupBox(QString::fromLatin1(g.caption), this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(++groupNumber));
        auto* grid = new QGridLayout(box);
        const std::pair<EndMessageLine, const char*> lines[] = {{g.first, g.firstName}, {g.second, g.secondName}};
        int row = 0;
        for (const auto& [line, name] : lines) {
            // The validator below captures this by copy, since `texts` may be gone while the
            // dialog runs: `editEndOfMission` passes a temporary.
            const std::string& opened = texts[std::size_t(line)];
            auto* field = new QLineEdit(box);
            field->setObjectName(QString::fromLatin1(name));
            field->setText(fromGameText(opened));
            // At most 63 characters and the terminator; a full 64-character line read from a file
            // stays as it is unless it is edited.
            field->setValidator(new StoredTextValidator(
                [opened](std::string_view bytes) { return headerTextFits(bytes, kEndMessageWidth, opened); }, field));
            field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 64);
            auto* label = new QLabel(row == 0 ? QStringLiteral("Message 1") : QStringLiteral("Message 2"), box);
            label->setBuddy(field);
            grid->addWidget(label, row, 0);
            grid->addWidget(field, row, 1);
            fields_[std::size_t(line)] = field;
            ++row;
        }
        layout->addWidget(box);
    }

    const DialogButtons buttons = addDialogButtons(this, kHelpContext);

    layout->addLayout(buttonRow(buttons));

    setFixedSize(sizeHint());
}

EndOfMissionTexts EndOfMissionDialog::texts() const
{
    EndOfMissionTexts t;
    // Reads each slot without a null check, so the table must name every line; text with no stored
    // form becomes an empty line.
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = storedTextBytes(fields_[i]->text()).value_or(std::string());
    return t;
}

std::optional<MissionHeader> editEndOfMission(QWidget* parent, const MissionFile& mission)
{
    MissionHeader header = mission.Header;
    EndOfMissionDialog dialog(loadEndOfMission(header), parent);
    // The order matters: after Cancel the store is not run, and a store that returns false also
    // yields nothing, so the caller gets a header only when there is something to write.
    if (ui().exec(dialog) != QDialog::Accepted || !storeEndOfMission(header, dialog.texts()))
        return std::nullopt;
    return header;
}

} // namespace vornak
