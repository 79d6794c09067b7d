/*
 * Starts the game as a child process with a pipe to its stdin and another from its stdout, then
 * trades one line for one line. SendLine blocks until an answer or the end of the stream; Quit and
 * EndBySignal both reap the child and set pid_ to -1, after which further calls return at once.
 */
#include "support/GameSession.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

GameSession::GameSession(const std::vector<std::string>& args) {
    int in_pipe[2], out_pipe[2];
    if (pipe(in_pipe) != 0) return;
    if (pipe(out_pipe) != 0) {
        close(in_pipe[0]);
        close(in_pipe[1]);
        return;
    }
    std::vector<std::string> argv_text = {GAME_BINARY, "--automation"};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    // These pointers refer into argv_text, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in_pipe[0], STDIN_FILENO);
        dup2(out_pipe[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        // The child must not keep the write end of its own stdin, or it would never see end of
        // file there.
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1]}) close(fd);
        execv(argv[0], argv.data());
        // _exit skips the exit handlers and stream buffers copied from the test process.
        _exit(127);
    }
    close(in_pipe[0]);
    // With the parent's copy closed, read returns 0 once the game has gone.
    close(out_pipe[1]);
    to_game_ = in_pipe[1];
    from_game_ = out_pipe[0];
    pid_ = pid;
    // A game that has gone must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

GameSession::~GameSession() {
    if (pid_ > 0) Quit();
}

std::string GameSession::SendLine(const std::string& line) {
    if (pid_ <= 0) return {};
    const std::string out = line + "\n";
    if (write(to_game_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) return {};
    for (;;) {
        // One read may bring part of a line or several; what follows the newline stays in
        // buffered_ for the next call.
        const size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string answer = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return answer;
        }
        char chunk[4096];
        const ssize_t n = read(from_game_, chunk, sizeof chunk);
        if (n > 0) buffered_.append(chunk, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR) return {};
    }
}

std::shared_ptr<JsonDocument> GameSession::Send(const std::string& line) { return JsonDocument::Parse(SendLine(line)); }

int GameSession::EndBySignal(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    close(to_game_);
    close(from_game_);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int GameSession::Quit() {
    if (pid_ <= 0) return -1;
    // Waits for the answer or end of stream before the pipes close.
    SendLine(R"({"cmd":"quit"})");
    close(to_game_);
    close(from_game_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // A game killed by a signal gives 128 plus its number, as shells do: SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
