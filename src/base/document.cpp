// SPDX-License-Identifier: MIT
#include "base/document.h"

namespace vornak {

TDocument::TDocument(QObject* parent) : QObject(parent)
{
    // Every push, merge, undo and redo moves the history's index.
    connect(&stack_, &QUndoStack::indexChanged, this, [this] { ++revision_; });
}

void TDocument::startHistory()
{
    stack_.clear();
    stack_.setClean();
    ++revision_;
}

void TDocument::markSaved(const std::filesystem::path& file)
{
    fileName_ = file;
    stack_.setClean();
}

} // namespace vornak
