// SPDX-License-Identifier: MIT
#pragma once
// The messages and questions core code puts to the user. The editor answers them with its message
// boxes (MessageBoxQuestions of widgets/dialogs.h), vornak-cli from its options, tests from a
// script.
#include <filesystem>
#include <string>

namespace vornak {

class UserQuestions {
public:
    virtual ~UserQuestions() = default;
    // A message with caption "Error" and an OK button.
    virtual void ShowError(const std::string& text) = 0;
    // A failure of reading or writing `file`. The editor shows the text alone, as its messages
    // are worded; a command line names the file with it.
    virtual void ShowFileError(const std::filesystem::path& file, const std::string& text)
    {
        (void)file;
        ShowError(text);
    }
    // A message with caption "Information" and an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // Caption "Confirmation", Yes and No; true for Yes.
    virtual bool AskConfirmation(const std::string& text) = 0;
    // Caption "Question", Yes and No (before replacing a file); true for Yes.
    virtual bool AskQuestion(const std::string& text) = 0;
};

} // namespace vornak
