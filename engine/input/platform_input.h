#pragma once

// The platform's input events into the input state.

union SDL_Event;

namespace engine {

class InputState;

/// Turns one platform event into input-state changes: mouse buttons, motion
/// and wheel (the mouse events a touch screen makes up are skipped: touches
/// report themselves), fingers, and keys (the phone's back key is escape).
/// Positions become screen pixels from the bottom-left corner.
void FeedPlatformEvent(const SDL_Event& event, InputState& state);

/// Sends the back-ends' platform events to Input::State() (once, however
/// often it is called) and states the devices: touch input on phones, a mouse
/// on desktops.
void ConnectPlatformInput();

}  // namespace engine
