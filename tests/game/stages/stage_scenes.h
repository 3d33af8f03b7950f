#pragma once

// Small scenes for the front-screen tests, written as scene files.

#include <string>

namespace stages_test {

/// A page screen of component `screenType` ("StageScene", "CardStageScene"):
/// `pages` pages of `cells` cells each, one indicator per page, two arrows and
/// the level picture. Object names: "Screen", "Scroll", "Box", "Page<i>",
/// "Cell<i>_<j>", "Dots", "Left", "Right", "LevelImg". `cellDepth` wraps each
/// cell's parts in that many extra objects between page and cell.
std::string PageScene(const std::string& screenType, int pages, int cells, int cellDepth = 0);

/// A calendar screen: `months` months of `days` day cells (QDStageBookmark,
/// with children "lock", "pass", "ad" and "day"), each month `monthHeight`
/// high, in a viewport of `viewport`.
std::string CalendarScene(int months, int days, float monthHeight, float viewport);

/// The common head of a scene: a camera and a canvas holding `canvasChildren`.
std::string CanvasScene(const std::string& canvasChildren, int canvasId = 2);

}  // namespace stages_test
