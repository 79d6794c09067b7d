// Fuzzes the reader of recorded sessions (--replay FILE): whatever the file holds, it is read or
// refused with a message, never a crash; and what it reads, written again, reads back to the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/replay/ReplayReader.h"
#include "app/replay/ReplayWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto recording = ReplayReader::Read(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!recording) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    std::string again = ReplayWriter::HeaderLine(recording->header) + "\n";
    for (const ReplayFrame& f : recording->frames) again += ReplayWriter::FrameLine(f) + "\n";
    if (recording->ended) again += ReplayWriter::EndLine(*recording) + "\n";
    auto back = ReplayReader::Read(again, &error);
    if (!back || back->frames.size() != recording->frames.size() || back->ended != recording->ended) std::abort();
    for (size_t i = 0; i < back->frames.size(); ++i)
        if (ReplayWriter::FrameLine(back->frames[i]) != ReplayWriter::FrameLine(recording->frames[i])) std::abort();
    return 0;
}
