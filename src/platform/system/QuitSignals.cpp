/*
 * Records the first quit signal in one flag that the loops poll; the handler does nothing more,
 * since few calls are allowed inside one.
 */
#include "platform/system/QuitSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace {
volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int signal) {
    // After SIGINT, a later SIGTERM leaves SIGINT recorded.
    if (received == 0) received = signal;
}
}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read waiting for a script's line returns
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int QuitSignals::Received() { return received; }
