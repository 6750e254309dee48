// SPDX-License-Identifier: MIT
// The document base: the revision moves with every step of the history and every fresh start,
// never with a save; a save names the document and makes its present state the saved one. The
// document keeps its file's identity: the absolute path, whether Save asks where or before
// replacing, and the fingerprint of the file as read or written.
#include "base/document.h"
#include "support/testutil.h"

#include <QDir>
#include <QUndoCommand>
#include <gtest/gtest.h>

#include <functional>

using namespace vornak;

namespace {

// A document of one number; typing merges into one command.
class NumberDocument : public DocumentBase {
public:
    int value = 0;
    void set(int v, bool typing)
    {
        undoStack()->push(new Set(*this, value, v, typing));
    }
    // Runs in the reload between the read and the document taking what was read: another
    // program writing the file then.
    std::function<void()> meanwhile;
    void start() { startHistory(); }
    // As written with what `file` holds (nothing when there is no such file).
    void saved(const std::filesystem::path& file)
    {
        markSaved(file, std::filesystem::exists(file) ? testutil::readBytes(file) : std::vector<std::uint8_t>{});
    }
    void loaded(const std::filesystem::path& file)
    {
        markLoaded(file, testutil::readBytes(file));
        startHistory();
    }
    void blank() { forgetFile(); }
    // The file holds one number as text; anything else cannot be read.
    Result replaceFromBytes(const std::filesystem::path&, std::span<const std::uint8_t> bytes) override
    {
        if (meanwhile)
            meanwhile();
        bool ok = false;
        const int read = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toInt(&ok);
        if (!ok)
            return {"not a number", {}};
        auto* reload = new Set(*this, value, read, false);
        reload->setText(QStringLiteral("Reload"));
        undoStack()->push(reload);
        return {};
    }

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
        {"save", [&] { doc.saved(std::filesystem::absolute("n.txt")); }, false},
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
    EXPECT_EQ(doc.fileName(), QDir::current().absoluteFilePath("n.txt"));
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

// Each way a document comes by its name: the name it goes by, whether Save writes there without
// asking where, whether the first save asks before replacing, and the fingerprint it has.
TEST(Document, KeepsItsFilesIdentity)
{
    testutil::ScratchDir dir;
    const auto at = [&dir](const char* name) { return QString::fromStdString((dir / name).string()); };
    testutil::writeBytes(dir / "a.txt", {'1'});
    testutil::writeBytes(dir / "b.txt", {'2'});
    const QString relative = QDir::current().relativeFilePath(at("a.txt"));
    ASSERT_TRUE(QDir::isRelativePath(relative));
    NumberDocument doc;
    struct Case {
        const char* what;
        std::function<void()> run;
        QString name;
        bool hasFile;
        bool asks;
        QByteArray fingerprint;
    };
    const std::vector<Case> cases{
        {"new", [] {}, "", false, false, {}},
        {"untitled", [&] { doc.setUntitled("NONAME1"); }, "NONAME1", false, false, {}},
        {"loaded by a relative name", [&] { doc.loaded(relative.toStdString()); }, at("a.txt"), true, false,
         fileFingerprint(at("a.txt"))},
        {"a new document after a file drops the file's name", [&] { doc.blank(); }, "", false, false, {}},
        {"untitled again", [&] { doc.setUntitled("NONAME2"); }, "NONAME2", false, false, {}},
        {"a new document keeps a name without a file", [&] { doc.blank(); }, "NONAME2", false, false, {}},
        {"a name chosen for a new document", [&] { doc.setFile(QDir::current().relativeFilePath(at("b.txt")), true); },
         at("b.txt"), true, true, {}},
        {"its first save", [&] { doc.saved(dir / "b.txt"); }, at("b.txt"), true, false, fileFingerprint(at("b.txt"))},
        {"an imported document", [&] { doc.setUntitled("m.tie"); }, "m.tie", false, false, {}},
    };
    int renamed = 0;
    QObject::connect(&doc, &DocumentBase::fileNameChanged, [&renamed] { ++renamed; });
    for (const Case& c : cases) {
        c.run();
        EXPECT_EQ(doc.fileName(), c.name) << c.what;
        EXPECT_EQ(doc.hasFile(), c.hasFile) << c.what;
        EXPECT_EQ(doc.asksBeforeReplacing(), c.asks) << c.what;
        EXPECT_EQ(doc.fingerprint(), c.fingerprint) << c.what;
    }
    // Told at each change of name or file: not by the start, the kept name and the first save.
    EXPECT_EQ(renamed, int(cases.size()) - 3);
}

// The fingerprint is the file's as last written: another save of other bytes moves it, and it
// tells the file's content, not its name.
TEST(Document, TheFingerprintMovesWithTheBytesSaved)
{
    testutil::ScratchDir dir;
    NumberDocument doc;
    testutil::writeBytes(dir / "n.txt", {'1'});
    doc.saved(dir / "n.txt");
    const QByteArray first = doc.fingerprint();
    EXPECT_FALSE(first.isEmpty());
    testutil::writeBytes(dir / "n.txt", {'1', '2'});
    doc.saved(dir / "n.txt");
    EXPECT_NE(doc.fingerprint(), first);
    testutil::writeBytes(dir / "m.txt", {'1'});
    EXPECT_EQ(fileFingerprint(QString::fromStdString((dir / "m.txt").string())), first);
    EXPECT_TRUE(fileFingerprint(QString::fromStdString((dir / "gone.txt").string())).isEmpty());
}

// What came from no file (a recovery copy, a text form) counts as modified until it is saved,
// whatever Undo and Redo do; saving makes it clean.
TEST(Document, UnsavedContentStaysModifiedUntilSaved)
{
    testutil::ScratchDir dir;
    NumberDocument doc;
    doc.markUnsaved();
    EXPECT_TRUE(doc.isModified());
    doc.set(1, false);
    doc.undoStack()->undo();
    EXPECT_TRUE(doc.isModified());
    testutil::writeBytes(dir / "n.txt", {'0'});
    doc.saved(dir / "n.txt");
    EXPECT_FALSE(doc.isModified());
}

// Reload is the kind's read step and one step of the history; the file's state is then the saved
// one. A file that cannot be read changes nothing: not the value, the history or the fingerprint.
TEST(Document, ReloadIsOneStepAndTakesTheFilesState)
{
    testutil::ScratchDir dir;
    NumberDocument doc;
    testutil::writeBytes(dir / "n.txt", {'4'});
    doc.loaded(dir / "n.txt");
    doc.set(5, false);
    testutil::writeBytes(dir / "n.txt", {'x'});
    const QByteArray before = doc.fingerprint();
    EXPECT_FALSE(doc.reload(dir / "n.txt").ok());
    EXPECT_EQ(doc.value, 5);
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.fingerprint(), before);
    EXPECT_EQ(doc.undoStack()->count(), 1);

    testutil::writeBytes(dir / "n.txt", {'7'});
    ASSERT_TRUE(doc.reload(dir / "n.txt").ok());
    EXPECT_EQ(doc.value, 7);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.fingerprint(), fileFingerprint(doc.fileName()));
    ASSERT_EQ(doc.undoStack()->count(), 2);
    EXPECT_EQ(doc.undoStack()->text(1), "Reload");
    doc.undoStack()->undo();
    EXPECT_EQ(doc.value, 5);
    EXPECT_TRUE(doc.isModified());
}

// Another program writes the file while the reload takes in what it read: the document holds
// the fingerprint of the bytes it read, not of the other program's, so the change is still told.
TEST(Document, ReloadTakesTheFingerprintOfTheBytesItRead)
{
    testutil::ScratchDir dir;
    NumberDocument doc;
    testutil::writeBytes(dir / "n.txt", {'4'});
    doc.meanwhile = [&] { testutil::writeBytes(dir / "n.txt", {'9', '9'}); };
    ASSERT_TRUE(doc.reload(dir / "n.txt").ok());
    EXPECT_EQ(doc.value, 4);
    EXPECT_EQ(doc.fingerprint(), fingerprintOf(std::vector<std::uint8_t>{'4'}));
    EXPECT_NE(doc.fingerprint(), fileFingerprint(doc.fileName()));
}
