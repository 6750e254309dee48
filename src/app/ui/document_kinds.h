// SPDX-License-Identifier: MIT
#pragma once
// The kinds of document the main window creates, opens and saves: the program's kinds
// (base/document_kinds.h) in the editor's terms, each with the factory of its window. A kind whose
// factory is empty is listed (shown disabled in New; Open says it is not supported yet) until its
// window exists; registering a window is filling in its factory in document_kinds.cpp.
#include "base/document_kinds.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace vornak {

struct AppSettings;
class DocumentWindow;
class MissionClipboard;

struct DocumentKind {
    const DocumentKindInfo* info = nullptr;
    int helpContext = 0;     // 121 mission, 477 battle, 377 pilot
    QString extension;       // ".tie": Open's choice by extension (any letter case), Save As' default
    QString newCaption;      // the radio button of the New dialog ("TIE Mission")
    QString pluralName;      // "Mission files", in messages and filters
    // The window, given the settings and the clipboard that the windows of missions share.
    std::function<DocumentWindow*(AppSettings&, MissionClipboard&)> create;
};

// Every kind, in the order of the New dialog.
const std::vector<DocumentKind>& documentKinds();
// The kind whose extension `fileName` has, without regard to letter case; nullptr when none.
const DocumentKind* documentKindForFile(const QString& fileName);
const DocumentKind* kindForHelpContext(int helpContext);

} // namespace vornak
