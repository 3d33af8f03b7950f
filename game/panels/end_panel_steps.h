#pragma once

// The steps the win and lose panels share.

namespace engine {
class AudioClip;
class Image;
class RectTransform;
}  // namespace engine

namespace Vela {
class VLUIBaseCtrl;
}

namespace panels {

/// Opening: the level's picture (TagImg enabled exactly when user data is
/// present), banner hidden, rectangle ad at AdsBox, the sound, user data cleared.
void ShowEndPanel(Vela::VLUIBaseCtrl& ctrl, engine::Image* tagImg, engine::RectTransform* adsBox,
                  engine::AudioClip* clip);
/// The rectangle ad at the box's world position (no box: nothing).
void ShowRectAdAt(engine::RectTransform* adsBox);
/// Destroys the panel at the end of this frame, from a routine on the director
/// that survives the scene load the button has just asked for.
void CloseAtEndOfFrame(int uiid);

}  // namespace panels
