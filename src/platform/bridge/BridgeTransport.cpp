/*
 * Keeps the SDK's incoming texts in a mutex-guarded inbox, oldest out first, and owns the one
 * transport in use. It sits in a function-local static that Current fills with a DesktopSdk when
 * empty.
 */
#include "platform/bridge/BridgeTransport.h"

#include "platform/bridge/DesktopSdk.h"
#include "platform/log/Log.h"

namespace {
std::unique_ptr<BridgeTransport>& Slot() {
    static std::unique_ptr<BridgeTransport> transport;
    return transport;
}
}  // namespace

void BridgeTransport::Post(std::string text) {
    if (text.size() > kMaxMessage) {
        Log::Warning("bridge: message from the SDK dropped, " + std::to_string(text.size()) + " bytes (at most " +
                     std::to_string(kMaxMessage) + ")");
        return;
    }
    std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(text));
}

bool BridgeTransport::Take(std::string& text) {
    std::lock_guard lock(mutex_);
    if (inbox_.empty()) return false;
    text = std::move(inbox_.front());
    inbox_.pop_front();
    return true;
}

size_t BridgeTransport::waiting() const {
    std::lock_guard lock(mutex_);
    return inbox_.size();
}

BridgeTransport& BridgeTransport::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<DesktopSdk>();
    return *slot;
}

// The replaced transport is destroyed here together with its unread inbox, so a reference from an
// earlier Current() must not be kept.
void BridgeTransport::Install(std::unique_ptr<BridgeTransport> transport) { Slot() = std::move(transport); }
