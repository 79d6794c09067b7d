#pragma once
// CopyTimeManager runs the clock of a run and spawns its monsters from the wave schedule table: at
// the start it picks the rows of the stage being played and sends an opening wave at once; then it
// counts whole seconds (the run's survival time, announced every second), sends a wave of ordinary
// monsters every `interval` seconds, switches to the row of each new minute and sends that minute's
// boss group, and at minute four arms the end of the run, after which nothing more spawns. The
// clock stops while the run is paused or over. The run controller calls Init at every run start,
// after the monster roster's.
//
// A stage with no row for minute 0 has nothing to send: the run then goes on with the clock alone
// (and says so in the debug log) rather than reading a row that is not there.

#include <memory>

#include "data/CopyTimeData.h"
#include "platform/scene/Behaviour.h"
#include "platform/util/OrderedMap.h"

class CopyTimeManager : public Behaviour {
public:
    static CopyTimeManager* Instance() { return instance; }

    static constexpr int kEndMinute = 4;

    void Init();
    void Begin();
    void Stop() { is_begin = false; }
    int GetCurrentTime() const { return add_second_time; }
    // For scripts and tests: the clock stands a moment before whole second `second` (> 0) as if the
    // run had lasted that long quietly (no waves on the way, the row of that minute in force), so
    // the next frame plays that second's step: its minute's boss group, the armed end at 240.
    void SkipTo(int second);

    OrderedMap<int, std::shared_ptr<CopyTimeData>> copy_time_list;
    OrderedMap<int, std::shared_ptr<CopyTimeData>> current_copy_time_list;
    // Kept in double: sixty frames of 1/60 s must make a second, which float sums fall just short of.
    double add_count_down_time = 0;
    double duation_count_down_time = 0;
    float interval_time = 0;
    int add_second_time = 0;
    int current_time = 0;
    bool is_begin = false;
    bool is_next_min = false;
    bool is_delete_all = false;
    std::shared_ptr<CopyTimeData> current_copytime_date;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void IndexTable();
    static float Interval(const CopyTimeData& row);

    static inline CopyTimeManager* instance = nullptr;
    bool indexed_ = false;
};
