// SPDX-License-Identifier: MIT
#include "mission/ui/iff_codes_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "mission/mission.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vornak {

namespace {

// Edits four names, each with a hostile flag, in a two-by-two grid of boxes. Name and flag depend
// on each other: the validator judges typed text by the current state of the check box beside it,
// and toggling that runs `EnemyClick`, which may rewrite the name. Both are given the name as
// stored at opening. `editIffCodes` works on a copy of the header and returns it after the entries
// are stored.
constexpr const char* kCaptions[kNamedIffs] = {
    "IFF Code 3 - Blue", "IFF Code 4 - Purple", "IFF Code 5 - Red", "IFF Code 6 - Purple"};

} // namespace

IffCodesDialog::IffCodesDialog(const IffCodes& codes, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IFFCodesDlg"));
    setWindowTitle(QStringLiteral("IFF Codes"));

    auto* grid = new QGridLayout;
    for (int i = 0; i < kNamedIffs; ++i) {
        const IffCodeEntry& entry = codes[std::size_t(i)];
        opened_[std::size_t(i)] = iffStoredName(entry);
        auto* box = new QGroupBox(QString::fromLatin1(kCaptions[i]), this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(i + 1));

        auto* name = new QLineEdit(fromGameText(entry.name), box);
        name->setObjectName(QStringLiteral("IFF%1Name").arg(i + 3));
        auto* enemy = new QCheckBox(QStringLiteral("Enemy/Hostile IFF"), box);
        enemy->setObjectName(QStringLiteral("IFF%1Enemy").arg(i + 3));
        // Set before `toggled` is connected: `EnemyClick` would otherwise run for a hostile entry
        // while `names_[i]` is still null.
        enemy->setChecked(entry.hostile);
        // The name with its "1" keeps room for a terminator, and a name that is not hostile may
        // not begin with "1", which the game would read as the hostile marker.
        name->setValidator(new StoredTextValidator(
            [this, enemy, i](std::string_view bytes) {
                return iffEntryAllowed({std::string(bytes), enemy->isChecked()}, opened_[std::size_t(i)]);
            },
            name));
        name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 16);
        connect(enemy, &QCheckBox::toggled, this, [this, i] { EnemyClick(i); });

        auto* label = new QLabel(QStringLiteral("Name"), box);
        label->setBuddy(name);
        auto* form = new QGridLayout(box);
        form->addWidget(label, 0, 0);
        form->addWidget(name, 0, 1);
        form->addWidget(enemy, 1, 1);
        // Fills the grid row by row: index 2 goes to row 1, column 0.
        grid->addWidget(box, i / 2, i % 2);
        names_[std::size_t(i)] = name;
        enemies_[std::size_t(i)] = enemy;
    }

    const DialogButtons buttons = addDialogButtons(this, kHelpContext);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow(buttons));

    setFixedSize(sizeHint());
}

void IffCodesDialog::EnemyClick(int i)
{
    QLineEdit* name = names_[std::size_t(i)];
    // `toggled` comes after the box has changed, so the state before the click is the opposite of
    // what it shows now.
    const IffCodeEntry before{storedTextBytes(name->text()).value_or(std::string()), !enemies_[std::size_t(i)]->isChecked()};
    const IffCodeEntry after = iffEntryWithHostile(before, enemies_[std::size_t(i)]->isChecked(), opened_[std::size_t(i)]);
    // An unchanged name is left alone, because `setText` moves the cursor to the end and clears
    // the undo history.
    if (after.name != before.name)
        name->setText(fromGameText(after.name));
}

IffCodes IffCodesDialog::codes() const
{
    IffCodes c;
    // Text that yields no stored bytes counts as an empty name, as it does in `EnemyClick`.
    for (std::size_t i = 0; i < c.size(); ++i)
        c[i] = {storedTextBytes(names_[i]->text()).value_or(std::string()), enemies_[i]->isChecked()};
    return c;
}

std::optional<MissionHeader> editIffCodes(QWidget* parent, const MissionFile& mission)
{
    MissionHeader header = mission.Header;
    IffCodesDialog dialog(loadIffCodes(header), parent);
    if (ui().exec(dialog) != QDialog::Accepted || !storeIffCodes(header, dialog.codes()))
        return std::nullopt;
    return header;
}

} // namespace vornak
