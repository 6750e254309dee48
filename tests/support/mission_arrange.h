// SPDX-License-Identifier: MIT
#pragma once
// A test's arrangement of a mission document: `edit` changes a copy, which the document then
// takes as a mission just read (no history, not modified).
#include "mission/mission_document.h"

#include <utility>

namespace testutil {

template <class Edit>
void arrangeMission(vornak::MissionDocument& document, Edit&& edit)
{
    vornak::MissionFile m = document.mission();
    edit(m);
    document.reset(std::move(m));
}

} // namespace testutil
