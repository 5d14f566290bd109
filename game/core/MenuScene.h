#pragma once

namespace googly {

// The scene every way back leads to: the toolbar's back button, the splash once
// it has shown, the window's Esc and the phone's back key.
inline constexpr const char* kMenuScene = "MainMenu";

}  // namespace googly
