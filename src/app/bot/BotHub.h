#pragma once
// BotHub is what the autopilot does in the hub between two runs of a campaign, as a player who keeps
// at it would, through the hub's own screens and a finger's taps:
//   - collects the coins of every completed achievement;
//   - spends the day's lottery draws on the better wheel and takes the prizes;
//   - combines the fragments it holds enough of into items it does not own yet;
//   - wears, on every body part, the best item it owns when it beats the one worn there;
//   - sells the items it will never wear (no better than the one worn on their part), keeping
//     fragments for combining;
//   - learns talents in a fixed order of the ones that help (fire rate and reload, the reload push,
//     burning and freezing, pick-up range, attack, running speed...), each up to level five, as far
//     as the coins go, and equips each one it learns;
// then turns to the chapter screen, whose begin button the autopilot presses. What it decides on it
// reads from what those screens show (the items and their quality frames, counts, levels, coins).
// One tap per step, so the autopilot keeps its finger's pace; a chore that makes no progress for a
// while is left, so no screen can hold the bot for ever.

#include <set>
#include <vector>

class GameObject;

class BotHub {
public:
    // One tap of the visit's work; the frames to wait before the next step.
    int Step();
    bool Done() const { return chore_ == Chore::Done; }
    // A run was begun: the next visit starts from the top.
    void Reset();

    // Talents in the order the bot learns them (each to level five before the next).
    static const std::vector<int>& TalentOrder();

private:
    enum class Chore { Achievements, Lottery, Fragments, Wear, Recycle, Talents, Chapters, Done };
    void Next();
    int Achievements();
    int Lottery();
    int Fragments();
    int Wear();
    int Recycle();
    int Talents();

    Chore chore_ = Chore::Achievements;
    int taps_ = 0;         // taps in the current chore
    int pending_ = 0;      // the item or fragment whose card the last tap opened
    bool drawing_ = false; // a lottery draw was started and its prize is still to come
    std::set<int> tried_;  // fragments and items already dealt with on this visit
};
