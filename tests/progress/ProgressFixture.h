#pragma once
// The real main scene started on small fixture tables: after Start() every manager has prepared from
// the tables the test wrote. Saved() reads the save file back, so tests check what reached the disk.

#include "data/DataFixture.h"
#include "data/GameDataJson.h"
#include "platform/storage/Storage.h"

class ProgressFixture : public DataFixture {
protected:
    void Start() {
        LoadMainScene();
        TickSeconds(0.6);
        ASSERT_TRUE(Logged("data prepare"));
    }
    GameData Saved() const {
        FlushSave();
        const auto text = Storage::ReadText(SavePath());
        if (!text) {
            ADD_FAILURE() << "no save file";
            return {};
        }
        auto data = ReadGameData(*text);
        if (!data) {
            ADD_FAILURE() << data.error();
            return {};
        }
        return data.value();
    }
};
