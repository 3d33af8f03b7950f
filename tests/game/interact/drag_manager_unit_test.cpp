// The drag manager's record keeping, without a director: a drag is taken over,
// called off without a drop, or released with no pointer record (a miss).

#include "game/drag/drag_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/drag/drag_entry_component.h"
#include "support/app_fixture.h"

namespace {

// Stands in for the drag image and writes each end it is told of as one word. The log pointer is
// used unchecked, so it has to be set before the entry goes to the manager.
struct RecordingEntry : DragEntryComponent {
    std::vector<std::string>* log = nullptr;
    void OnDrop(bool isDrop, const DragDataInfo&) override {
        log->push_back(isDrop ? "drop" : "miss");
    }
    void ForceDestroy() override { log->push_back("force"); }
};

class DragManagerRecord : public engine::testing::AppFixture {
protected:
    // The manager is not owned by the fixture, so a drag left running is ended here first, while
    // the log that the entry writes to still exists.
    void TearDown() override {
        DragManager::SP().ForceDestroy();
        AppFixture::TearDown();
    }
    std::shared_ptr<DragDataInfo> Drag() {
        auto* entry = engine::GameObject::Create("DragItem")->AddComponent<RecordingEntry>();
        entry->log = &log;
        auto info = std::make_shared<DragDataInfo>();
        info->DragEntry = entry;
        return info;
    }
    std::vector<std::string> log;
};

TEST_F(DragManagerRecord, ForceDestroyCallsTheImageOffOnceWithoutADrop) {
    DragManager::SP().StartDrag(Drag());
    ASSERT_TRUE(DragManager::SP().IsDragging());
    DragManager::SP().ForceDestroy();
    // With the drag already gone this call must not reach the entry again; otherwise the log would
    // hold two "force" lines.
    DragManager::SP().ForceDestroy();
    EXPECT_FALSE(DragManager::SP().IsDragging());
    EXPECT_EQ(log, std::vector<std::string>({"force"}));
}

TEST_F(DragManagerRecord, ReleaseWithoutAPointerRecordIsAMiss) {
    DragManager::SP().StartDrag(Drag());
    DragManager::SP().FindDropGo(0);
    EXPECT_FALSE(DragManager::SP().IsDragging());
    EXPECT_EQ(log, std::vector<std::string>({"miss"}));
}

TEST_F(DragManagerRecord, ARecordWithoutALiveImageStartsNoDrag) {
    // DragEntry stays unset in this record, so there is nothing to follow the pointer.
    DragManager::SP().StartDrag(std::make_shared<DragDataInfo>());
    EXPECT_FALSE(DragManager::SP().IsDragging());
}

}  // namespace
