#pragma once
// The terminal window's class, registered once by the library's start-up.

bool RegisterTerminalWindowClass();
