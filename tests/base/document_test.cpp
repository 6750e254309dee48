// SPDX-License-Identifier: MIT
// The document base: the revision moves with every step of the history and every fresh start,
// never with a save; a save names the document and makes its present state the saved one.
#include "base/document.h"

#include <QUndoCommand>
#include <gtest/gtest.h>

#include <functional>

using namespace vornak;

namespace {

// A document of one number; typing merges into one command.
class NumberDocument : public TDocument {
public:
    int value = 0;
    void set(int v, bool typing)
    {
        undoStack()->push(new Set(*this, value, v, typing));
    }
    void start() { startHistory(); }
    void saved(const std::filesystem::path& file) { markSaved(file); }

private:
    class Set : public QUndoCommand {
    public:
        Set(NumberDocument& d, int before, int after, bool typing)
            : d_(d), before_(before), after_(after), typing_(typing)
        {
        }
        void undo() override { d_.value = before_; }
        void redo() override { d_.value = after_; }
        int id() const override { return typing_ ? 1 : -1; }
        bool mergeWith(const QUndoCommand* other) override
        {
            after_ = static_cast<const Set*>(other)->after_;
            return true;
        }

    private:
        NumberDocument& d_;
        int before_, after_;
        bool typing_;
    };
};

} // namespace

TEST(Document, TheRevisionMovesWithTheHistoryAndNotWithASave)
{
    NumberDocument doc;
    struct Action {
        const char* what;
        std::function<void()> run;
        bool moves;
    };
    const std::vector<Action> actions{
        {"change", [&] { doc.set(1, true); }, true},
        {"merged typing", [&] { doc.set(2, true); }, true},
        {"save", [&] { doc.saved("n.txt"); }, false},
        {"undo", [&] { doc.undoStack()->undo(); }, true},
        {"redo", [&] { doc.undoStack()->redo(); }, true},
        {"undo to the start, and past it", [&] {
             doc.undoStack()->undo();
             doc.undoStack()->undo();
         }, true},
        {"fresh start", [&] { doc.start(); }, true},
    };
    for (const Action& a : actions) {
        const quint64 before = doc.revision();
        a.run();
        EXPECT_EQ(doc.revision() != before, a.moves) << a.what;
    }
    EXPECT_EQ(doc.fileName(), "n.txt");
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.undoStack()->count(), 0);
}

TEST(Document, ModifiedIsTheHistorysCleanState)
{
    NumberDocument doc;
    EXPECT_FALSE(doc.isModified());
    doc.set(1, false);
    EXPECT_TRUE(doc.isModified());
    doc.saved("n.txt");
    EXPECT_FALSE(doc.isModified());
    doc.undoStack()->undo();
    EXPECT_TRUE(doc.isModified());
    doc.start();
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.value, 0);
}
