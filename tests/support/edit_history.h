// SPDX-License-Identifier: MIT
#pragma once
// The check every document's history passes with a table of edits: each edit is one step named
// after it that changes the file's bytes; undone one by one, the document gives back the bytes
// after each earlier edit and at last the file as opened, with nothing left to save; redone, it
// gives the edited bytes again.
#include <QString>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace testutil {

struct EditStep {
    const char* text;   // the step's name, as Undo shows it
    std::function<void()> edit;
};

// `bytes` gives what saving the document would write now; `opened` is the file as opened.
inline void expectEditsUndoAndRedo(QUndoStack& history, const std::vector<EditStep>& steps,
                                   const std::function<std::vector<std::uint8_t>()>& bytes,
                                   const std::vector<std::uint8_t>& opened)
{
    ASSERT_EQ(bytes(), opened);
    std::vector<std::vector<std::uint8_t>> after{opened};
    for (const EditStep& step : steps) {
        const int before = history.count();
        step.edit();
        ASSERT_EQ(history.count(), before + 1) << step.text;
        EXPECT_EQ(history.undoText(), QString::fromLatin1(step.text));
        after.push_back(bytes());
        EXPECT_NE(after.back(), after[after.size() - 2]) << step.text;
    }
    for (std::size_t i = steps.size(); i > 0; --i) {
        history.undo();
        EXPECT_EQ(bytes(), after[i - 1]) << "undo of " << steps[i - 1].text;
    }
    EXPECT_TRUE(history.isClean());
    for (std::size_t i = 1; i <= steps.size(); ++i) {
        history.redo();
        EXPECT_EQ(bytes(), after[i]) << "redo of " << steps[i - 1].text;
    }
}

} // namespace testutil
