/*
 * Checks a fragment stack against its table row and the player's equipment, and trades fragments
 * for one item when no check refuses. The checks come before the first change, so a refusal leaves
 * both managers' data as it was.
 */
#include "progress/EquitCombine.h"

#include "progress/EquitComManager.h"
#include "progress/EquitManager.h"

EquitCombine::Result EquitCombine::Combine(int fragment_id) {
    EquitManager* equipment = EquitManager::Instance();
    EquitComManager* fragments = EquitComManager::Instance();
    Result result;
    if (!equipment || !fragments) return result;
    const EquitComLocalData* held = fragments->GetEquitComLocalDataList().Find(fragment_id);
    // Set before the checks so that the refusals below report the count too.
    result.left = held ? held->num : 0;
    const auto* row = fragments->GetEquitComDataList().Find(fragment_id);
    if (!row || !equipment->GetEquitData((*row)->com_id)) return result;
    const EquitComData& ecd = **row;
    if (equipment->IsOwned(ecd.com_id)) {
        result.outcome = Outcome::AlreadyOwned;
        return result;
    }
    if (equipment->IsFullPackge()) {
        result.outcome = Outcome::PackageFull;
        return result;
    }
    // The screen only offers the combine with enough fragments; a stack short of one combine must
    // not yield an item either way.
    if (result.left < ecd.num) {
        result.outcome = Outcome::TooFew;
        return result;
    }
    equipment->AddEquitData(ecd.com_id);
    fragments->CompoundEquitData(ecd.id, ecd.num);
    // Looked up again, since CompoundEquitData may have removed the stack `held` pointed to: 10
    // held at 10 per item leaves 0.
    held = fragments->GetEquitComLocalDataList().Find(fragment_id);
    result.left = held ? held->num : 0;
    result.outcome = Outcome::Combined;
    return result;
}
