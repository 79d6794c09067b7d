#pragma once
// LoadDataManager loads the fourteen configuration tables (and the effect table, Rules/effects) once, when its scene object first becomes
// active, and keeps them for the whole process. It is the first link of start-up: when every table
// is read it hands over to the save manager. Managers take a table's rows once when they prepare and
// build their own maps by id; the login screen draws random names from it.
//
// A table that is missing, not an array of objects, or holds a value of the wrong kind stops start-up:
// one line naming the file, the row and the column goes to the log and the game quits with code 2;
// the save manager is never asked to load.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataBase.h"
#include "data/JsonNames.h"
#include "data/TableReader.h"
#include "platform/scene/Behaviour.h"
#include "platform/util/OrderedMap.h"

class LoadDataManager : public Behaviour {
public:
    // The loader of the scene; when none exists yet, an empty one (no tables) on a new scene object.
    static LoadDataManager* Instance();

    // The table's rows in file order; null when it is not loaded, and for copy_event.
    const TableRows* GetDataBase(JsonNames jsonName) const;
    // The last row with this id, or the first row when none has it; null when not loaded or empty.
    std::shared_ptr<DataBase> GetDataBase(JsonNames jsonName, int id) const;
    int GetDataBaseLenght(JsonNames jsonName) const;
    // Three parts, front, centre and last, each from a row drawn from rows 1..n-1; the empty text when
    // the table is not loaded or has fewer than two rows.
    std::string GetRandomName(JsonNames jsonName) const;
    static std::string ToFirstUpper(std::string_view str);

    // The rows as their row type, for managers preparing their maps.
    template <class T>
    std::vector<std::shared_ptr<T>> GetTable(JsonNames jsonName) const {
        std::vector<std::shared_ptr<T>> rows;
        if (const TableRows* table = GetDataBase(jsonName)) {
            rows.reserve(table->size());
            for (const auto& row : *table) rows.push_back(std::static_pointer_cast<T>(row));
        }
        return rows;
    }
    template <class T>
    std::shared_ptr<T> GetRow(JsonNames jsonName, int id) const {
        return std::static_pointer_cast<T>(GetDataBase(jsonName, id));
    }

    // Reads every table now; on failure the message names the file, row and column and nothing is kept.
    // The loading routine uses it; tests and the data checker may call it directly.
    bool LoadAll(std::string* error);
    bool IsLoaded() const { return !jsonDataList.Empty(); }
    // Why start-up stopped at the tables; empty while all is well.
    const std::string& loadError() const { return load_error_; }

    std::vector<std::string> fileNameList;
    // Table name -> rows; copy_event's entry holds no rows.
    OrderedMap<std::string, std::optional<TableRows>> jsonDataList;

    void Awake() override;
    void OnDestroy() override;

private:
    Routine LoadAllJson();

    std::string load_error_;
    static inline LoadDataManager* instance = nullptr;
    static inline bool making_empty_ = false;
};
