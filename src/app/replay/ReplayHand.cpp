/*
 * Passes each update on to the player's PlayLate, or does nothing while no player is set.
 */
#include "app/replay/ReplayHand.h"

#include "app/replay/ReplayPlayer.h"

void ReplayHand::Update() {
    if (player) player->PlayLate();
}
