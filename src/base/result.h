// SPDX-License-Identifier: MIT
#pragma once
// The outcome of every load, save and command of the core: an error stops what was asked (the
// text the program shows), a warning does not.
#include <string>
#include <vector>

namespace vornak {

struct [[nodiscard]] Result {
    std::string error;
    std::vector<std::string> warnings;   // each shown on its own
    bool ok() const { return error.empty(); }

    static Result failure(std::string text) { return {std::move(text), {}}; }
};

} // namespace vornak
