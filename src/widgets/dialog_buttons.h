// SPDX-License-Identifier: MIT
#pragma once
// The buttons the program's dialogs end with: "OK" (the default button), "Cancel" and "&Help",
// named OKBtn, CancelBtn and HelpBtn. OK accepts the dialog (through its own accept, so a dialog
// that checks its fields first does so), Cancel rejects it, and Help, like F1 anywhere in the
// dialog, opens the dialog's help topic.
class QBoxLayout;
class QDialog;
class QPushButton;

namespace vornak {

struct DialogButtons {
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
};

DialogButtons addDialogButtons(QDialog* dialog, int helpContext);

// The three buttons laid out in a row at the right (under the controls) or in a column at the
// top (beside them).
QBoxLayout* buttonRow(const DialogButtons& buttons);
QBoxLayout* buttonColumn(const DialogButtons& buttons);

} // namespace vornak
