#pragma once
// The library's pictures, drawn in code and registered with the platform when the library
// is loaded: the lamps, the button frames and the error box's "BOMB" icon.

inline constexpr unsigned kLampOnColour = 1000;
inline constexpr unsigned kLampOffColour = 1001;
inline constexpr unsigned kFrameRaisedBitmap = 1002;
inline constexpr unsigned kFrameSunkenBitmap = 1003;
inline constexpr unsigned kLampOnMono = 1004;
inline constexpr unsigned kLampOffMono = 1005;
inline constexpr int kLampSize = 17;
inline constexpr int kFrameWidth = 60;
inline constexpr int kFrameHeight = 40;
