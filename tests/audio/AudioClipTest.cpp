// A clip from its WAV file: rate, channels, length and loudest sample, whether the file is the
// plain 16-bit PCM the game ships (read from its header, the peak measured on a thread) or another
// format SDL reads; chunks before the samples (an odd-sized one padded) are stepped over.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/res/Resources.h"
#include "support/TempDir.h"

namespace {
// Lowest byte first, as WAV headers store numbers: the value 16 in 4 bytes becomes 10 00 00 00 in
// hex.
void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

struct Wav {
    int rate = 22050, channels = 1, bits = 16;
    std::string extra_chunk;  // written before the samples, as "LIST"
    std::vector<uint8_t> samples;
};

std::string Bytes(const Wav& w) {
    std::string body = "WAVE";
    body += "fmt ";
    Put(body, 16, 4);
    Put(body, 1, 2);
    Put(body, static_cast<uint32_t>(w.channels), 2);
    Put(body, static_cast<uint32_t>(w.rate), 4);
    Put(body, static_cast<uint32_t>(w.rate * w.channels * w.bits / 8), 4);
    Put(body, static_cast<uint32_t>(w.channels * w.bits / 8), 2);
    Put(body, static_cast<uint32_t>(w.bits), 2);
    // The size field holds the true length and leaves out the pad byte: "INFOx" is stored as 5 but
    // takes up 6 bytes. A reader that steps by 5 would miss the "data" tag.
    if (!w.extra_chunk.empty()) {
        body += "LIST";
        Put(body, static_cast<uint32_t>(w.extra_chunk.size()), 4);
        body += w.extra_chunk;
        if (w.extra_chunk.size() % 2) body.push_back('\0');
    }
    body += "data";
    Put(body, static_cast<uint32_t>(w.samples.size()), 4);
    body.append(w.samples.begin(), w.samples.end());
    std::string file = "RIFF";
    // The RIFF size counts from "WAVE" on, without the 8 bytes of tag and size, so it can be
    // written only once the body is complete.
    Put(file, static_cast<uint32_t>(body.size()), 4);
    return file + body;
}

// Two bytes per value, low one first: -2 becomes FE FF.
std::vector<uint8_t> Pcm16(const std::vector<int16_t>& values) {
    std::vector<uint8_t> out;
    for (int16_t v : values) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    return out;
}
}  // namespace

TEST(AudioClipTest, AClipKnowsItsRateChannelsLengthAndLoudestSample) {
    struct Case {
        const char* what;
        Wav wav;
        int channels;
        long frames;
        float peak;
    };
    // Frames are samples per channel, so six values in stereo make 3. The peak ignores the sign:
    // -16384 gives 16384 / 32767, about 0.5. The 8-bit case expects a peak of 1 although its
    // samples stay within 72 of the midpoint 128.
    const Case cases[] = {
        {"mono 16-bit", {22050, 1, 16, "", Pcm16({0, 1000, -16384, 200})}, 1, 4, 16384 / 32767.0f},
        {"stereo after an odd-sized chunk", {44100, 2, 16, "INFOx", Pcm16({1, -2, 32767, 4, 5, 6})}, 2, 3, 1.0f},
        {"8-bit, read by SDL", {8000, 1, 8, "", {128, 200, 60, 128, 128}}, 1, 5, 1.0f},
    };
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Sound");
    Resources::SetRoots({dir.str()});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Sound/clip" + std::to_string(n++);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the clip is loaded.
        std::ofstream(dir.path() / (name + ".wav"), std::ios::binary) << Bytes(c.wav);
        const auto clip = AudioClip::Load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate(), c.wav.rate);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frames(), c.frames);
        EXPECT_NEAR(clip->peak(), c.peak, 1e-4f);
        EXPECT_EQ(AudioClip::Load(name), clip) << "one clip per file";
    }
    // Loaded clips are kept by the cache, as the check above shows; these belong to a folder that
    // goes away with the test.
    AudioClip::ClearCache();
}
