#pragma once
// LotteryPrize is what one draw of the shop's wheel won, taken from the prize entry when the draw was
// paid for: the entry's label, picture and its prize (item ids with their amounts). A draw keeps its
// prize even if the wheel is filled from another box before the reward is shown.

#include <string>
#include <vector>

struct LotteryPrize {
    int id = 0;
    std::string label;  // name "*" sum of the amounts
    std::string icon;
    std::vector<int> drop_id_list;
    std::vector<int> drop_value_list;
};
