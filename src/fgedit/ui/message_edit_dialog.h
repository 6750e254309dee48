// SPDX-License-Identifier: MIT
#pragma once
// "Message Editor": one in-flight message with its colour, short text, two triggers and delay.
// It works on copies; the caller stores after OK (see EditMessage in fgedit/ui/editors.h).
#include "fgedit/message_editor_values.h"
#include "fgedit/trigger_selector_values.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vornak {

class TTriggerPairBox;

inline constexpr int kMessageEditorHelpContext = 107;

class TMessageEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMessageEditDlg(QWidget* parent = nullptr);
    ~TMessageEditDlg() override;

    void loadMessage(const TMissionMessage& message, const TriggerSnapshot& snapshot);
    MessageEditorValues values() const;
    void storeMessage(TMissionMessage& message) const;

public slots:
    void Depend1Change();
    void Depend2Change();

private:
    MessageColor color() const;
    void colorChanged();

    TriggerSnapshot snapshot_;
    QLineEdit *msg_, *shortMsg_, *delay_;
    std::array<QRadioButton*, 4> colors_{};
    TTriggerPairBox* conditions_;
};

} // namespace vornak
