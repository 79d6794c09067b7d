/*
 * Runs Xvfb as a child process and learns its display number through a pipe: the child becomes the
 * server, and the parent reads digits until the newline. pid_ is above 0 while there is a child to
 * stop, which both the destructor and a repeated Start go by. Acquire tries Start first, then the
 * DISPLAY already set.
 */
#include "platform/window/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

bool VirtualDisplay::Start(int width, int height, std::string* error) {
    if (pid_ > 0) return true;
    int fds[2];
    if (pipe(fds) != 0) {
        if (error) *error = "pipe failed";
        return false;
    }
    std::string fd_arg = std::to_string(fds[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        if (error) *error = "fork failed";
        return false;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal covers only a parent that dies after the prctl call; a changed parent
        // id shows that it died before.
        if (getppid() != parent) _exit(1);
        close(fds[0]);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        // -noreset: the server stays up between one window and the next (by default it resets when
        // its last client leaves, and a window opened in that moment finds no display).
        execlp("Xvfb", "Xvfb", "-displayfd", fd_arg.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // Reached only if execlp fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // With the parent's write end closed, an Xvfb that exits early ends the read at once instead
    // of leaving poll to run out its 15 seconds.
    close(fds[1]);
    pid_ = pid;
    // Xvfb writes the display number and a newline once it accepts connections.
    std::string number;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 15000) <= 0) break;
        char c;
        ssize_t n = read(fds[0], &c, 1);
        if (n <= 0 || c == '\n') break;
        number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
        int status = 0;
        kill(pid_, SIGTERM);
        // Reaps the child so that no zombie remains, and pid_ then returns to -1 so a later Start
        // can try again.
        waitpid(pid_, &status, 0);
        pid_ = -1;
        if (error) *error = "Xvfb did not start (is the xvfb package installed?)";
        return false;
    }
    name_ = ":" + number;
    return true;
}

std::string VirtualDisplay::Acquire(VirtualDisplay& server, std::string* error) {
    std::string why;
    if (server.Start(1280, 1024, &why)) {
        setenv("DISPLAY", server.name().c_str(), 1);
        return server.name();
    }
    const char* existing = std::getenv("DISPLAY");
    if (existing && *existing) return existing;
    if (error) *error = why + "; DISPLAY is not set either";
    return {};
}
