// SPDX-License-Identifier: MIT
#pragma once
// "Message Editor": one in-flight message with its colour, short text, two triggers and delay.
// It works on copies; the caller stores after OK (see editMissionMessage in fgedit/ui/editors.h).
#include "fgedit/message_editor_values.h"
#include "fgedit/trigger_selector_values.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vornak {

class TriggerPairBox;

inline constexpr int kMessageEditorHelpContext = 107;

// MessageEditDialog (TMessageEditDlg)
class MessageEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageEditDialog(QWidget* parent = nullptr);
    ~MessageEditDialog() override;

    void loadMessage(const MissionMessage& message, const TriggerSnapshot& snapshot);
    MessageEditorValues values() const;
    void storeMessage(MissionMessage& message) const;

public slots:
    void Depend1Change();
    void Depend2Change();

private:
    MessageColor color() const;
    void colorChanged();

    TriggerSnapshot snapshot_;
    QLineEdit *msg_, *shortMsg_, *delay_;
    std::array<QRadioButton*, 4> colors_{};
    TriggerPairBox* conditions_;
};

} // namespace vornak
