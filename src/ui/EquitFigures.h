#pragma once
// EquitFigures are the numbers the equipment cards show about an item: its score, one figure to
// compare two items at a glance, and how many pieces of the set are worn. The score is
// 100 × quality + 10 × (power + hp + def), where power is a weapon's damage per second before
// reloads (att × bullet × number) and any other item's att; a column that is not a number counts 0.
// EquitDetail uses it; docs/content.md gives the rule to the designers.

class EquitData;

class EquitFigures {
public:
    static int Score(const EquitData& ed);
    // Set pieces (type 3) among the worn items, and in the table; every set piece belongs to the
    // one set the set bonus counts.
    static int SetPiecesWorn();
    static int SetPieces();
};
