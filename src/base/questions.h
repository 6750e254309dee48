#pragma once
// The messages and questions core code puts to the user. The editor answers them with its message
// boxes (TMessageBoxQuestions of widgets/dialogs_ui.h), vornak-cli from its options, tests from a
// script.
#include <string>

namespace vornak {

class TQuestions {
public:
    virtual ~TQuestions() = default;
    // A message with caption "Error" and an OK button.
    virtual void ShowError(const std::string& text) = 0;
    // A message with caption "Information" and an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // Caption "Confirmation", Yes and No; true for Yes.
    virtual bool AskConfirmation(const std::string& text) = 0;
    // Caption "Question", Yes and No (before replacing a file); true for Yes.
    virtual bool AskQuestion(const std::string& text) = 0;
};

} // namespace vornak
