#pragma once
// DebugKey opens and closes the developer read-out (DebugPanel) with F1 on the desktop. It sits on
// an object of its own under the interface canvas, which is always active, so the key works over
// the login screen, the hub and a run alike.

#include "platform/scene/Behaviour.h"

class DebugKey : public Behaviour {
public:
    void Update() override;
};
