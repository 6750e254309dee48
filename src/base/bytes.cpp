// SPDX-License-Identifier: MIT
#include "base/bytes.h"

#include <stdexcept>

namespace vornak {

// Names the bad index and the valid range: (4, 4) gives "record index 4 outside 0..3".
void throwRecordIndexOutOfRange(int i, int count)
{
    throw std::out_of_range("record index " + std::to_string(i) + " outside 0.." + std::to_string(count - 1));
}

} // namespace vornak
