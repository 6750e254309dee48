// SPDX-License-Identifier: MIT
#pragma once
// The pilot window without its widgets: a pilot document and the values it shows, each value the
// user changes stored into the regular record at once, the values shown again after every other
// change of the document, as the window does.
#include "pilot/pilot_file_document.h"
#include "pilot/pilot_window_values.h"
#include "support/testutil.h"

#include <functional>
#include <span>

namespace pilotview {

struct PilotView {
    vornak::PilotFileDocument doc;
    vornak::PilotWindowValues v;
    testutil::ScratchDir dir;

    PilotView()
    {
        QObject::connect(&doc, &vornak::PilotFileDocument::changed,
                         [this](vornak::PilotParts parts) { v.documentChanged(doc, parts); });
    }
    PilotView(const PilotView&) = delete;

    // Loads a file holding `bytes`.
    vornak::Result loadBytes(std::span<const std::uint8_t> bytes)
    {
        testutil::writeBytes(dir / "pilot.tfr", {bytes.begin(), bytes.end()});
        return doc.load(dir / "pilot.tfr");
    }
    // The user changes values; `field` as PilotWindowValues::edit takes it.
    bool edit(const std::function<void(vornak::PilotWindowValues&)>& change, const char* text = "Edit",
              int field = -1)
    {
        return v.edit(doc, QString::fromLatin1(text), field, change);
    }
    // The user chooses entry `i` of a page's list of items.
    bool choose(int vornak::PilotPageItems::*item, int i)
    {
        vornak::PilotPageItems items = doc.items();
        items.*item = i;
        return doc.choose(items);
    }
    const vornak::PilotRecord& regular() const { return doc.regular(); }
};

} // namespace pilotview
