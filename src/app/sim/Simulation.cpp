/*
 * Plays a batch of simulated runs, either in this process or split over several child processes,
 * and writes one line per run and a closing summary. Run chooses the way: RunHere plays the runs
 * of one slice in a loop, while RunJobs starts this same executable once per slice and reads the
 * children's lines through pipes. A child is told its slice by --sim-slice and leaves the summary
 * to the parent. Both ways return 0 on success and 2 on failure or when ended by a signal.
 */
#include "app/sim/Simulation.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "app/sim/SimulatedRun.h"
#include "platform/storage/Storage.h"
#include "platform/system/QuitSignals.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
constexpr const char* kSaveFile = "GameData.json";

// The simulated calendar: a fixed day, so the lottery's daily draws are the same on every machine.
LocalDateTime Day(int days_later) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5 + days_later;
    t.tm_hour = 12;
    // The fields are rewritten in place, so 30 days later January 35 becomes February 4. Reading
    // them as UTC keeps the local time zone out of it.
    timegm(&t);  // normalises the day of the month
    return LocalDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, 12, 0, 0};
}

// A folder of our own under the system's temporary folder; "" when none could be made.
std::string TempRoot() {
    std::string pattern = (fs::temp_directory_path() / "game-sim-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so the pattern has to be a writable string.
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

bool ParseSlice(const std::string& text, int& slice, int& slices) {
    char tail = 0;
    // The extra %c catches trailing text: "1/4" fills two fields and passes, "1/4x" fills three
    // and is refused. Requiring at least one slice also keeps the modulo in RunHere from dividing
    // by zero.
    return std::sscanf(text.c_str(), "%d/%d%c", &slice, &slices, &tail) == 2 && slices >= 1 && slice >= 0 &&
           slice < slices;
}

struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string buffered;
};
}  // namespace

// True with an empty `save_text` means the runs start fresh; false means a save was asked for but
// could not be read, which stops the simulation.
bool Simulation::FindSave(std::string& save_text) {
    save_text.clear();
    if (!options_.keep_progress) return true;
    const std::string folder = options_.data_dir.empty() ? Storage::DataFolder() : options_.data_dir;
    const std::string path = folder + "/" + kSaveFile;
    const Storage::FileRead read = Storage::ReadFile(path);
    if (read.status == Storage::ReadStatus::Failed) {
        std::cerr << "--keep-progress: the save " << path << " cannot be read (" << read.error << ")\n";
        return false;
    }
    if (read.status == Storage::ReadStatus::Missing)
        std::cerr << "--keep-progress: there is no save at " << path << "; the runs start from a fresh record\n";
    else
        save_text = read.text;
    return true;
}

int Simulation::Run(const std::string& executable, std::ostream& out) {
    // The slice is looked at before --jobs, so a child plays its share and starts no processes of
    // its own.
    if (!options_.sim_slice.empty()) {
        int slice = 0, slices = 1;
        if (!ParseSlice(options_.sim_slice, slice, slices)) {
            std::cerr << "--sim-slice takes i/J with 0 <= i < J\n";
            return 2;
        }
        return RunHere(out, slice, slices, false);
    }
    // A campaign stays in one process because its runs share one save folder, each going on from
    // what the one before left there.
    if (options_.jobs > 1 && !options_.campaign && *options_.simulate > 1) return RunJobs(executable, out);
    return RunHere(out, 0, 1, true);
}

int Simulation::RunHere(std::ostream& out, int slice, int slices, bool summary) {
    std::string save;
    if (!FindSave(save)) return 2;
    const std::string root = TempRoot();
    if (root.empty()) {
        std::cerr << "the simulation found no temporary folder to keep its saves in\n";
        return 2;
    }
    const uint64_t first_seed = options_.seed ? *options_.seed : 1;
    const std::string campaign_folder = root + "/campaign";
    auto put_save = [&](const std::string& folder) {
        if (save.empty()) return true;
        Storage::CreateDirectory(folder);
        return Storage::WriteTextAtomic(folder + "/" + kSaveFile, save);
    };
    int code = 0;
    // A campaign gets the save once, before its first run; separate runs each get a new copy in
    // the loop below.
    if (options_.campaign && !put_save(campaign_folder)) code = 2;

    std::vector<RunRecord> records;
    const int runs = *options_.simulate;
    for (int i = 1; i <= runs && code == 0; ++i) {
        // Slices take turns: with three slices, slice 1 plays runs 2, 5, 8 and so on.
        if ((i - 1) % slices != slice) continue;
        SimulatedRun::Setup setup;
        setup.run = i;
        // The seed follows the run's number and not the slice, so run 5 with first seed 1 gets
        // seed 5 however the work is split.
        setup.seed = first_seed + static_cast<uint64_t>(i - 1);
        setup.stage = options_.campaign ? 0 : options_.stage.value_or(0);
        setup.manage_hub = options_.campaign;
        setup.data_folder = options_.campaign ? campaign_folder : root + "/run" + std::to_string(i);
        setup.clock = Day(options_.campaign ? (i - 1) / kRunsPerDay : 0);
        if (!options_.campaign && !put_save(setup.data_folder)) {
            code = 2;
            break;
        }
        RunRecord record = SimulatedRun::Play(setup);
        if (!options_.campaign) {
            std::error_code ec;
            fs::remove_all(setup.data_folder, ec);
        }
        // Asked to end (TERM, INT, HUP): the run cut short is no result; the saves still go below.
        if (QuitSignals::Received()) {
            std::cerr << "the simulation stopped: ended by signal " << QuitSignals::Received() << '\n';
            code = 2;
            break;
        }
        // std::endl flushes, so a parent reading the pipe gets the line as soon as the run ends.
        out << record.ToLine() << std::endl;
        if (record.outcome == "error") code = 2;
        records.push_back(std::move(record));
    }
    if (summary && code == 0) out << RunRecord::Summary(records) << std::endl;
    std::error_code ec;
    fs::remove_all(root, ec);
    if (code != 0 && !QuitSignals::Received())
        std::cerr << "the simulation stopped: a run could not be played (see the log above)\n";
    return code;
}

int Simulation::RunJobs(const std::string& executable, std::ostream& out) {
    // With no more processes than runs, every slice has at least one run to play.
    const int jobs = std::min(options_.jobs, *options_.simulate);
    std::vector<Child> children(static_cast<size_t>(jobs));
    for (int j = 0; j < jobs; ++j) {
        std::vector<std::string> args = {executable, "--simulate", std::to_string(*options_.simulate), "--stage",
                                         std::to_string(options_.stage.value_or(0)), "--seed",
                                         std::to_string(options_.seed ? *options_.seed : 1), "--sim-slice",
                                         std::to_string(j) + "/" + std::to_string(jobs)};
        if (options_.keep_progress) args.push_back("--keep-progress");
        if (!options_.data_dir.empty()) args.insert(args.end(), {"--data-dir", options_.data_dir});
        if (!options_.res_dir.empty()) args.insert(args.end(), {"--res", options_.res_dir});
        std::vector<char*> argv;
        // These pointers reach into the strings of `args`, which must not change until the process
        // has been spawned.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) {
            std::cerr << "--jobs: no pipe for a process: " << std::strerror(errno) << '\n';
            return 2;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
        Child& child = children[static_cast<size_t>(j)];
        // posix_spawn returns the error number itself, so the message below uses it instead of
        // errno.
        const int error = posix_spawn(&child.pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end, or the pipe would never report its
        // end and the reading loop would not finish.
        close(pipe_fds[1]);
        if (error != 0) {
            close(pipe_fds[0]);
            std::cerr << "--jobs: " << executable << " could not be started: " << std::strerror(error) << '\n';
            return 2;
        }
        child.out = pipe_fds[0];
    }

    // Lines arrive from every process as its runs end; they are printed in run order.
    std::map<int, RunRecord> waiting;
    std::vector<RunRecord> records;
    int next = 1, code = 0;
    auto take_line = [&](const std::string& line) {
        std::optional<RunRecord> r = RunRecord::Parse(line);
        if (!r) {
            std::cerr << "--jobs: a process wrote \"" << line.substr(0, 80) << "\"\n";
            code = 2;
            return;
        }
        waiting[r->run] = *r;
        // Prints as far as the run numbers go without a gap: if run 3 comes first it waits, run 1
        // is printed on arrival, and run 2 then releases both 2 and 3.
        for (auto it = waiting.find(next); it != waiting.end(); it = waiting.find(next)) {
            out << it->second.ToLine() << std::endl;
            records.push_back(it->second);
            waiting.erase(it);
            ++next;
        }
    };
    bool forwarded = false;
    for (size_t open = children.size(); open > 0;) {
        std::vector<pollfd> fds;
        for (const Child& c : children)
            if (c.out >= 0) fds.push_back({c.out, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            // Asked to end: each process is asked too, and their lines are read until they close.
            if (errno == EINTR && QuitSignals::Received() && !forwarded) {
                // The signal is passed on once; later interruptions only restart the wait.
                forwarded = true;
                for (const Child& c : children)
                    if (c.pid > 0) kill(c.pid, QuitSignals::Received());
            }
            if (errno == EINTR) continue;
            break;
        }
        for (Child& c : children) {
            if (c.out < 0) continue;
            const auto fd = std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == c.out; });
            // A hang-up counts as ready too, since the read that returns 0 is what closes the pipe
            // and lowers `open`.
            if (fd == fds.end() || !(fd->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char chunk[4096];
            const ssize_t n = read(c.out, chunk, sizeof chunk);
            if (n <= 0) {
                close(c.out);
                c.out = -1;
                --open;
                continue;
            }
            // A chunk can end in the middle of a line, so the rest stays buffered until its
            // newline arrives.
            c.buffered.append(chunk, static_cast<size_t>(n));
            for (size_t eol = c.buffered.find('\n'); eol != std::string::npos; eol = c.buffered.find('\n')) {
                take_line(c.buffered.substr(0, eol));
                c.buffered.erase(0, eol + 1);
            }
        }
    }
    for (Child& c : children) {
        int status = 0;
        // Waiting collects each child's exit status; a nonzero exit or death by signal fails the
        // whole simulation.
        if (c.pid > 0 && waitpid(c.pid, &status, 0) == c.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            code = 2;
    }
    // Ten runs printed in full leave `next` at 11; a lower number means a run's line never came,
    // even if every process ended well.
    if (code == 0 && (!waiting.empty() || next != *options_.simulate + 1)) code = 2;
    if (QuitSignals::Received()) std::cerr << "the simulation stopped: ended by signal " << QuitSignals::Received() << '\n';
    if (code == 0) out << RunRecord::Summary(records) << std::endl;
    else if (!QuitSignals::Received()) std::cerr << "the simulation stopped: one of its processes failed\n";
    return code;
}
