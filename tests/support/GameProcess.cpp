/*
 * Starts the game as a child process with pipes on its input and output, hands it the whole input,
 * gathers the output until the pipe ends, then waits for the child. The input is closed before
 * reading starts, so the game meets end of file after the text. The exit code is taken last, when
 * the output is complete.
 */
#include "support/GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

GameProcessResult RunGame(const std::vector<std::string>& args, const std::string& input) {
    GameProcessResult result;
    int out_pipe[2], in_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(in_pipe) != 0) return result;

    std::vector<std::string> argv_text = {GAME_BINARY};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in_pipe[0], STDIN_FILENO);
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(out_pipe[1], STDERR_FILENO);
        close(in_pipe[0]);
        close(in_pipe[1]);
        close(out_pipe[0]);
        close(out_pipe[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in_pipe[0]);
    // The parent has to give up its own write end, or the read loop below would never see end of
    // file.
    close(out_pipe[1]);
    if (!input.empty()) (void)!write(in_pipe[1], input.data(), input.size());
    close(in_pipe[1]);

    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out_pipe[0], buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(out_pipe[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A normal exit gives its own code; death by a signal gives 128 plus the signal's number, so
    // signal 9 becomes 137.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
