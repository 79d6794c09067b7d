#pragma once
// EquitCombine turns fragments into equipment: a stack of one fragment at or above the fragment's
// `num` gives one piece of the equipment it names (`com_id`), added to the package, and uses `num`
// fragments. The player owns an item once (worn or in the package, keyed by its id), so combining an
// item already owned is refused and the fragments are kept; a full package (60 items) refuses it
// too. Refused, nothing changes. The equipment screen's
// combine button calls it and shows the outcome; EquitManager and EquitComManager keep the records
// and write the save file.

class EquitCombine {
public:
    enum class Outcome {
        Combined,     // the item is in the package, the fragments are used
        AlreadyOwned, // "合成失败，已拥有该装备!": nothing changed
        PackageFull,  // "合成失败，背包已满!": nothing changed
        TooFew,       // fewer fragments held than one combine uses: nothing changed
        Unknown,      // no such fragment row, or no such equipment: nothing changed
    };
    struct Result {
        Outcome outcome = Outcome::Unknown;
        int left = 0;  // fragments of this kind held afterwards (0: the stack is gone)
    };

    static Result Combine(int fragment_id);
};
