// SPDX-License-Identifier: MIT
// Links the file base's Windows branch into a Windows program, so that a cross-compiled build
// finds every system call it names (test.sh builds it with MinGW; under Wine it also runs).
//   windows_file_base_check.exe FOLDER
#include "base/file_io.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 0;   // built, not run
    const std::filesystem::path file = vornak::filePathOf(argv[1]) / "check.tie";
    const std::vector<std::uint8_t> bytes = {'v', 'k'};
    std::vector<std::uint8_t> back;
    for (const std::string& error : {vornak::writeFileSafely(file, bytes), vornak::writeFileSafely(file, bytes),
                                     vornak::readWholeFile(file, back)}) {
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return back == bytes ? 0 : 1;
}
