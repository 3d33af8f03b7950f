/*
 * Builds the JSON of small scenes for the tests as plain text. CanvasScene supplies the camera and
 * the canvas, and PageScene and CalendarScene put their screens inside it. Components point to
 * other objects by {"ref": id}, so an id must be unique within a scene: the camera has 1, the
 * screens use 10 and up, and the calendar's days start above 1000. Objects without an id are found
 * by name, which is why the names carry their page and index.
 */
#include "stage_scenes.h"

namespace stages_test {

namespace {

// The child names are those that the tests look up on a cell. The children ignore raycasts, so a
// pointer over a cell hits the cell's own Image and the click goes to its StageItem.
std::string Cell(const std::string& name, int depth) {
    std::string parts = R"([
        {"name": "lock_img", "components": [{"type": "Image", "raycastTarget": false}]},
        {"name": "unlock_img", "components": [{"type": "Image", "raycastTarget": false}]},
        {"name": "click_img", "components": [{"type": "Image", "raycastTarget": false}]},
        {"name": "stage_pass", "components": [{"type": "Image", "raycastTarget": false}]},
        {"name": "lv_txt", "components": [{"type": "Text", "text": "?", "raycastTarget": false}]}])";
    std::string cell = R"({"name": ")" + name + R"(", "sizeDelta": [100, 100],
        "components": [{"type": "Image"}, {"type": "Sable.StageItem"}], "children": )" +
                       parts + "}";
    // Wraps from the inside out: depth 3 gives Wrap2 around Wrap1 around Wrap0 around the cell,
    // and depth 0 leaves the cell bare.
    for (int i = 0; i < depth; ++i) {
        cell = R"({"name": "Wrap)" + std::to_string(i) + R"(", "children": [)" + cell + "]}";
    }
    return cell;
}

}  // namespace

// canvasChildren is the inside of a JSON array: objects separated by commas, without the outer
// brackets. An empty string gives an empty canvas, which is enough for a scene that only has to
// load. The reference resolution equals the fixture's screen size, so sizes in a scene are also
// pixels. canvasId must differ from the ids used in the children.
std::string CanvasScene(const std::string& canvasChildren, int canvasId) {
    return R"({"objects": [
      {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5.68}]},
      {"id": )" +
           std::to_string(canvasId) + R"(, "name": "Canvas", "components": [
         {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"},
         {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
          "referenceResolution": [640, 1136], "matchWidthOrHeight": 1},
         {"type": "GraphicRaycaster"}],
       "children": [)" +
           canvasChildren + "]}]}";
}

// screenType is the component placed on "Screen", so one layout serves every screen class with
// these field names. The cells are not tied to the level count, so a caller can ask for more or
// fewer than there are levels.
std::string PageScene(const std::string& screenType, int pages, int cells, int cellDepth) {
    std::string pageList;
    for (int i = 0; i < pages; ++i) {
        std::string cellList;
        for (int j = 0; j < cells; ++j) {
            cellList += (j ? "," : "") +
                        Cell("Cell" + std::to_string(i) + "_" + std::to_string(j), cellDepth);
        }
        // The std::string is needed because the comma and the raw literal are both plain character
        // pointers, and two of those cannot be added.
        pageList += (i ? "," : "") + std::string(R"({"name": "Page)") + std::to_string(i) +
                    R"(", "sizeDelta": [640, 800], "children": [)" + cellList + "]}";
    }
    std::string dots;
    for (int i = 0; i < pages; ++i) {
        // Gives the indicator its mark as a grandchild, the depth at which the tests look for it.
        dots += (i ? "," : "") + std::string(R"({"name": "Dot)") + std::to_string(i) +
                R"(", "children": [{"name": "Ring", "children": [{"name": "Mark"}]}]})";
    }
    // The box is as wide as all pages together. Three pages make 1920 in a view 640 wide, which
    // leaves 1280 to scroll, so page 1 sits at 640 / 1280 = 0.5. Without pages it keeps the width
    // of one.
    const std::string width = std::to_string(640 * (pages > 0 ? pages : 1));
    // The ids 11 to 16 tie the screen's fields to the objects below it. The scroll view is clamped
    // and has no inertia, so it does not drift on and the tests can expect exact positions.
    return CanvasScene(
        R"({"id": 10, "name": "Screen", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
          "components": [{"type": ")" +
        screenType + R"(", "m_ScrollRect": {"ref": 11}, "m_levelimg": {"ref": 16},
             "m_Box": {"ref": 12}, "m_xg": {"ref": 13}, "an_btnleft": {"ref": 14},
             "an_btnright": {"ref": 15}, "cur_level": 1}],
          "children": [
            {"id": 11, "name": "Scroll", "sizeDelta": [640, 800],
             "components": [{"type": "Image"}, {"type": "RectMask2D"},
                {"type": "ScrollRect", "content": {"ref": 12}, "horizontal": true,
                 "vertical": false, "movementType": "Clamped", "inertia": false}],
             "children": [
               {"id": 12, "name": "Box", "anchorMin": [0, 0], "anchorMax": [0, 1],
                "pivot": [0, 0.5], "sizeDelta": [)" +
        width + R"(, 0],
                "components": [{"type": "HorizontalLayoutGroup", "childControlWidth": false,
                                "childControlHeight": false}],
                "children": [)" +
        pageList + R"(]}]},
            {"id": 13, "name": "Dots", "children": [)" +
        dots + R"(]},
            {"id": 14, "name": "Left", "components": [{"type": "Image"}]},
            {"id": 15, "name": "Right", "components": [{"type": "Image"}]},
            {"id": 16, "name": "LevelImg", "components": [{"type": "Image"}]}]})");
}

// Makes the same number of days in each month, so the result is a grid of months * days cells and
// not a real year. monthHeight and viewport set how far the list can scroll.
std::string CalendarScene(int months, int days, float monthHeight, float viewport) {
    std::string monthList;
    std::string titles;
    for (int m = 0; m < months; ++m) {
        std::string dayList;
        for (int d = 0; d < days; ++d) {
            // Reserves ten ids for a day, of which the four children use the first ones after
            // base. With 30 days a month, month 1, day 2 gives 1000 + 32 * 10 = 1320 and the ids
            // 1321 to 1324. Running over all months keeps them unique and clear of the ids 10 to
            // 13.
            const int base = 1000 + (m * days + d) * 10;
            auto id = [base](int i) { return std::to_string(base + i); };
            // The lock, pass and day children ignore raycasts, so touches on them fall through to
            // the cell. The ad child does not, because it has a listener of its own.
            dayList +=
                (d ? "," : "") + std::string(R"({"name": "Day)") + std::to_string(m) + "_" +
                std::to_string(d) + R"(", "sizeDelta": [80, 80],
                "components": [{"type": "Image"}, {"type": "QDStageBookmark",
                   "m_lockImg": {"ref": )" +
                id(1) + R"(}, "m_passImg": {"ref": )" + id(2) + R"(}, "m_adImg": {"ref": )" +
                id(3) + R"(}, "m_LevelIDText": {"ref": )" + id(4) + R"(}}],
                "children": [
                  {"id": )" +
                id(1) +
                R"(, "name": "lock", "components": [{"type": "Image", "raycastTarget": false}]},
                  {"id": )" +
                id(2) +
                R"(, "name": "pass", "components": [{"type": "Image", "raycastTarget": false}]},
                  {"id": )" +
                id(3) + R"(, "name": "ad", "components": [{"type": "Image"},
                                                {"type": "VLEventTriggerListener"}]},
                  {"id": )" +
                id(4) + R"(, "name": "day", "components": [{"type": "Text", "text": "?",
                                                  "raycastTarget": false}]}]})";
        }
        // std::to_string writes a float with six decimals, so 800 becomes 800.000000, which is
        // still a valid JSON number.
        monthList += (m ? "," : "") + std::string(R"({"name": "Month)") + std::to_string(m) +
                     R"(", "sizeDelta": [640, )" + std::to_string(monthHeight) +
                     R"(], "children": [)" + dayList + "]}";
        // Titles count from 1 while months count from 0, so Title1 belongs to Month0.
        titles +=
            (m ? "," : "") + std::string(R"({"name": "Title)") + std::to_string(m + 1) + R"("})";
    }
    // The content has no height of its own: the fitter takes it from the stacked months, so it is
    // known only after a layout pass. Twelve months of 800 make 9600. It is anchored at the top
    // with its pivot there, so it grows downwards and Month0 is in view at the start.
    return CanvasScene(
        R"({"id": 10, "name": "Screen", "components": [{"type": "QDStageScene",
             "m_ScrollRect": {"ref": 11}, "m_Content": {"ref": 12}, "m_month": {"ref": 13}}],
          "children": [
            {"id": 11, "name": "Scroll", "sizeDelta": [640, )" +
        std::to_string(viewport) + R"(],
             "components": [{"type": "Image"}, {"type": "RectMask2D"},
                {"type": "ScrollRect", "content": {"ref": 12}, "horizontal": false,
                 "vertical": true, "movementType": "Clamped", "inertia": false}],
             "children": [
               {"id": 12, "name": "Content", "anchorMin": [0, 1], "anchorMax": [1, 1],
                "pivot": [0.5, 1], "sizeDelta": [0, 0],
                "components": [{"type": "VerticalLayoutGroup", "childControlWidth": false,
                                "childControlHeight": false},
                               {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                "children": [)" +
        monthList + R"(]}]},
            {"id": 13, "name": "MonthTitle", "components": [{"type": "QDStageMonth"}],
             "children": [)" +
        titles + "]}]}");
}

}  // namespace stages_test
