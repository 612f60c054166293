#pragma once
// The program's window classes: "Ostrapine" (the main window) and "ColorBox".

inline constexpr const char* kProgramName = "Ostrapine";

// False when either class cannot be registered.
bool RegisterProgramClasses();
