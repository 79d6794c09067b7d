/*
 * Adds up the text columns of the dressed equipment into one Hero record. SumEquipment walks the
 * map and hands each column to AddColumn, which parses the text and adds it to the matching total
 * of a local record. That record is copied over the object only once every column of every item
 * has parsed, so a bad row cannot leave half-built attributes.
 */
#include "run/Hero.h"

#include <optional>

#include "data/NumberText.h"

namespace {
// Adds one column to one total, or says why it cannot.
template <class T>
bool AddColumn(T& total, const EquitData& item, const char* column, const std::string& text, bool integer,
               std::string* error) {
    // The flag follows the column, not the type of the total: hp and critical_num are float totals
    // read as integers, so "3" adds 3.0.
    if (integer) {
        if (const std::optional<int> v = NumberText::ToInt(text)) {
            total += static_cast<T>(*v);
            return true;
        }
    } else if (const std::optional<float> v = NumberText::ToFloat(text)) {
        total += static_cast<T>(*v);
        return true;
    }
    if (error)
        *error = "equipment " + std::to_string(item.id) + " column " + column + ": \"" + text + "\" is not " +
                 (integer ? "an integer" : "a number");
    return false;
}
}  // namespace

bool Hero::SumEquipment(const OrderedMap<int, EquitData>& dressed, std::string* error) {
    // Starts from zeros, so an empty map succeeds and clears the record. hp comes out as the full
    // total, whatever health the hero had left.
    Hero sum;
    for (const auto& [id, item] : dressed) {
        // The && chain stops at the first column that fails, so the error names that one.
        const bool ok = AddColumn(sum.att, item, "att", item.att, true, error) &&
                        AddColumn(sum.hp, item, "hp", item.hp, true, error) &&
                        AddColumn(sum.def, item, "def", item.def, true, error) &&
                        AddColumn(sum.scope, item, "scope", item.scope, false, error) &&
                        AddColumn(sum.bullet, item, "bullet", item.bullet, false, error) &&
                        AddColumn(sum.bullet2, item, "bullet2", item.bullet2, false, error) &&
                        AddColumn(sum.number, item, "number", item.number, true, error) &&
                        AddColumn(sum.capacity, item, "capacity", item.capacity, true, error) &&
                        AddColumn(sum.cooling, item, "cooling", item.cooling, false, error) &&
                        AddColumn(sum.penetrate, item, "penetrate", item.penetrate, true, error) &&
                        AddColumn(sum.repel, item, "repel", item.repel, false, error) &&
                        AddColumn(sum.pond, item, "pond", item.pond, true, error) &&
                        AddColumn(sum.effect, item, "effect", item.effect, true, error) &&
                        AddColumn(sum.critical, item, "critical", item.critical, true, error) &&
                        AddColumn(sum.critical_num, item, "critical_num", item.critical_num, true, error) &&
                        AddColumn(sum.sustain, item, "sustain", item.sustain, false, error);
        if (!ok) return false;
    }
    *this = sum;
    return true;
}
