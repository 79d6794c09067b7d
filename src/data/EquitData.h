#pragma once
// EquitData is a row of the equipment table: an item's icon, kind, body part, quality, recycling price, its
// attribute columns (texts holding one number, parsed when used) and the skills it grants or puts
// in the offer pool. EquitManager indexes the rows; dressed items are saved as whole rows in the
// save record, so these columns, in this order and followed by id, name, src, are also save keys.
// Table resource: Json/equip.

#include <string>

#include "data/DataBase.h"

class EquitData : public DataBase {
public:
    std::string icon;
    int type = 0;
    int part = 0;
    int quality = 0;
    int price = 0;
    std::string att;
    std::string hp;
    std::string def;
    std::string scope;
    std::string bullet;
    std::string bullet2;
    std::string number;
    std::string capacity;
    std::string cooling;
    std::string penetrate;
    std::string interval;
    std::string repel;
    std::string pond;
    std::string effect;
    std::string critical;
    std::string sustain;
    std::string critical_num;
    int stop = 0;
    int max_lv = 0;
    std::string unlock;
    std::string skill;
    std::string skill2;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("type", type);
        v("part", part);
        v("quality", quality);
        v("price", price);
        v("att", att);
        v("hp", hp);
        v("def", def);
        v("scope", scope);
        v("bullet", bullet);
        v("bullet2", bullet2);
        v("number", number);
        v("capacity", capacity);
        v("cooling", cooling);
        v("penetrate", penetrate);
        v("interval", interval);
        v("repel", repel);
        v("pond", pond);
        v("effect", effect);
        v("critical", critical);
        v("sustain", sustain);
        v("critical_num", critical_num);
        v("stop", stop);
        v("max_lv", max_lv);
        v("unlock", unlock);
        v("skill", skill);
        v("skill2", skill2);
        DataBase::Visit(v);
    }

    bool operator==(const EquitData&) const = default;
};
