#pragma once

// What the in-level panels share: pop-in, adoption by a host, guarded button
// bindings, field checks with one log line, usable-or-gray buttons, and the
// current level as the panels may trust it.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/event_args.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Vela {
class VLButtonScale;
class VLUIBaseView;
}  // namespace Vela

class LevelVo;

namespace panels {

/// Pop-up frames open the same way: scale 0 to 1 in this many seconds, back-out.
inline constexpr float kPopInSeconds = 0.3f;

/// Sets the frame's scale to 0 and tweens it to 1 (no frame: nothing).
void PopIn(engine::Transform* box);

/// The adopting Show of the small panels: activate in place when the view has
/// a parent, otherwise ask a host to adopt it ("TGUI_GameUI_AddChild"). With no
/// host listening the view goes onto the canvas, so it is still seen.
void ShowAdopted(Vela::VLUIBaseView& view);

/// A host's "TGUI_GameUI_AddChild": makes args[0] (a view) a child of `host`,
/// keeping its local placement. Bad arguments are logged under `hostName`.
void Adopt(engine::GameObject* host, const Vela::VLEventArgs& args, std::string_view hostName);

/// Raises a game or UI event when the event manager exists.
void Raise(const std::string& tag, const Vela::VLEventArgs& args = {});

/// Logs one line per missing field: "<panel>: template has no <field>".
/// Answers whether all were present.
bool CheckFields(std::string_view panel,
                 std::initializer_list<std::pair<std::string_view, bool>> fields);

/// Logs one line for an event argument that does not fit.
void BadArgs(std::string_view panel, std::string_view tag, std::string_view expected);

/// Binds a click to `fn`, which runs only while `life` (the controller's
/// lifetime token) lasts. A missing button is skipped.
void BindClick(Vela::VLButtonScale* button, const std::shared_ptr<void>& life,
               std::function<void()> fn);

/// The current level as the panels may use it: a copy of the level manager's
/// record, or none (no level started, or the active scene is not its level's:
/// "Level0" after a played level).
std::optional<LevelVo> CurrentLevel();

/// Makes a button usable or not: interactable, and every VLImageGray in it
/// and its children gray exactly while it is not (its icons gray with it).
void SetUsable(Vela::VLButtonScale* button, bool usable);

/// Sets or enables a game object / behaviour, tolerating none.
void SetActive(engine::GameObject* go, bool active);

}  // namespace panels
