#pragma once
// TableReader turns the text of one configuration table into its rows. The table loader calls it
// once per table at start-up; the data checker calls it for every table too.
//
// The rows are objects of the table's row type (EquitData for JsonNames::equip, ...) in file order,
// handed out as DataBase pointers: callers std::static_pointer_cast them to the row type.
// A key naming no column is skipped and a missing column keeps its default (0 or the empty text);
// a null in a text column reads as the empty text. Anything else that does not fit is an error of
// the game data, reported in one line naming the file, the row (its position in the array, counted
// from 0, and its id when the row has a readable one) and the column:
//     Json/equip: row 12 (id 2005), column "att": expected a string, found a number
// copy_event has no row type: its text is not parsed and it yields no rows and no error.

#include <memory>
#include <string_view>
#include <vector>

#include "data/DataBase.h"
#include "data/JsonNames.h"
#include "platform/json/JsonResult.h"

using TableRows = std::vector<std::shared_ptr<DataBase>>;

JsonResult<TableRows> ReadTable(JsonNames table, std::string_view text);
