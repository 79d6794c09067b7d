/*
 * Makes a uniquely named folder and deletes it with its contents: the process id separates
 * programs running at once, the counter separates folders of one process, and a random number is
 * added to both.
 */
#include "support/TempDir.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <unistd.h>

TempDir::TempDir() {
    const char* base = std::getenv("GAME_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = root / ("t" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(rd() % 100000));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error_code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
