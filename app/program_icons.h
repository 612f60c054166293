#pragma once
// The program's two icons, drawn in code: 2000 (idle) and 2005 (a session runs).

inline constexpr unsigned kIdleIcon = 2000;
inline constexpr unsigned kSessionIcon = 2005;

// Adds both icons to the program's resources (once).
void RegisterProgramIcons();
