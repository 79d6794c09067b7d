/*
 * Works out the equipment cards' figures afresh on each call: the score from the row alone, the
 * set counts by walking EquitManager's worn list and full table, so both counts are 0 without a
 * manager.
 */
#include "ui/EquitFigures.h"

#include <cmath>

#include "data/Define.h"
#include "data/EquitData.h"
#include "data/NumberText.h"
#include "progress/EquitManager.h"

namespace {
constexpr int kSetPiece = static_cast<int>(Define::EquitType::three);
constexpr int kWeapon = static_cast<int>(Define::EquitPart::one);

double Number(const std::string& text) { return NumberText::ToDouble(text).value_or(0); }
}  // namespace

int EquitFigures::Score(const EquitData& ed) {
    const double att = Number(ed.att);
    // A weapon of quality 2 with att 2, bullet 3, number 4 and no hp or def scores 200 + 10 × 24 =
    // 440.
    const double power = ed.part == kWeapon ? att * Number(ed.bullet) * Number(ed.number) : att;
    return static_cast<int>(std::lround(100.0 * ed.quality + 10.0 * (power + Number(ed.hp) + Number(ed.def))));
}

int EquitFigures::SetPiecesWorn() {
    EquitManager* equipment = EquitManager::Instance();
    if (!equipment) return 0;
    int n = 0;
    for (const auto& [id, ed] : equipment->GetEquitedDataList()) n += ed.type == kSetPiece;
    return n;
}

int EquitFigures::SetPieces() {
    EquitManager* equipment = EquitManager::Instance();
    if (!equipment) return 0;
    int n = 0;
    for (const auto& [id, ed] : equipment->GetEquitDataList()) n += ed && ed->type == kSetPiece;
    return n;
}
