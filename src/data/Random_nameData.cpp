/*
 * Moves the texts in; id is inherited, so the initializer list cannot set it.
 */
#include "data/Random_nameData.h"

#include <utility>

Random_nameData::Random_nameData(int id_, std::string name_front_, std::string name_center_, std::string name_later_)
    : name_front(std::move(name_front_)), name_center(std::move(name_center_)), name_later(std::move(name_later_)) {
    id = id_;
}
