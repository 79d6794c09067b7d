#pragma once
// ShotHit is what one hit of the hero's fire does to the monster it meets: the attack and every rider
// that goes with it (critical chance and multiplier, the last-bullet and in-view shares, burn, frost
// and their spreading, push-back, the execute threshold, the lightning a bullet may call). The hero
// fills one when a shot leaves (HeroModifiers::Shot) and every bullet of that shot carries a copy;
// fire balls and lightning strikes give a bare one of their attack. MonsterAction applies it, and the
// damage of a hit is worked out here and nowhere else.

struct ShotHit {
    float attack = 0;         // damage before the critical and the shares below
    float critical_rota = 0;  // chance in percent of a critical hit
    float critical_num = 0;   // a critical hit's multiplier; 1 when not positive
    bool is_last = false;     // the shot that emptied the magazine
    float last_att = 0;       // its extra share of damage
    float view_att = 0;       // extra share on a monster inside the camera's view
    float burn_rota = 0;      // chances handed to the monster to start burning or freezing
    float frozen_rota = 0;
    float infect_rota = 0;    // chance in percent that a burn or frost it starts spreads
    float repel_base = 0;     // push-back added to the monster's own, and its share
    float repel_percent = 0;
    float less_kill = 0;      // execute threshold, a fraction of the monster's base hit points
    float light_rota = 0;     // chance in percent and attack of a lightning call on the monster
    float light_att = 0;
    // Bullets throw the monster back by its own push-back column as well; fire balls and lightning
    // throw nothing.
    bool weapon_push = true;

    // A fire ball's or a lightning strike's hit: its attack and nothing else.
    static ShotHit Blast(float attack) {
        ShotHit hit;
        hit.attack = attack;
        hit.weapon_push = false;
        return hit;
    }

    float LastBulletAttack() const { return is_last ? last_att : 0; }
    float CriticalMultiplier() const { return critical_num > 0 ? critical_num : 1; }

    // The damage dealt: `multiplier` is the critical's (1 for a plain hit); `in_view` whether the
    // monster stands inside the camera's view. The last bullet carries its bonus share of the attack,
    // and so does a hit on a monster the player can see.
    float Damage(float multiplier, bool in_view) const {
        float damage = multiplier * attack * (1 + LastBulletAttack());
        if (view_att > 0 && in_view) damage *= 1 + view_att;
        return damage;
    }

    // How far the monster is thrown, from its own push-back column.
    float Push(float monster_repel) const {
        return weapon_push ? (monster_repel + repel_base) * (1 + repel_percent) : 0;
    }
};
