#pragma once
// ShopData is a row of the shop table: a prize of a lottery wheel, the box it belongs to (type), its weight
// (pro), the prize itself (drop) and its picture. ShopPanel fills its wheels from the rows.
// Table resource: Json/shop.

#include <string>

#include "data/DataBase.h"

class ShopData : public DataBase {
public:
    int type = 0;
    int pro = 0;
    std::string drop;
    std::string icon;

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("pro", pro);
        v("drop", drop);
        v("icon", icon);
        DataBase::Visit(v);
    }

    bool operator==(const ShopData&) const = default;
};
