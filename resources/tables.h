#pragma once
// The program's resource tables, one per file in this folder, registered with the platform
// when the program is loaded (registration.cpp). Every string table is sorted by number,
// without repeats.

#include "platform/resources.h"

#include <span>

namespace resources {

// The program's string tables, by area.
std::span<const plat::StringResource> programStatusStrings(); // status texts, keys, captions
std::span<const plat::StringResource> programMenuStrings(); // status-bar descriptions
std::span<const plat::StringResource> programListStrings(); // protocols, terminals, ports, speeds
std::span<const plat::StringResource> programFieldErrorStrings(); // dialog field messages
std::span<const plat::StringResource> programErrorStrings(); // port, line, transfer, print errors
std::span<const plat::StringResource> programScriptStrings(); // script-engine messages

constexpr unsigned kMainMenu = 2020;
constexpr unsigned kMainAccelerators = 2010;
std::span<const plat::PopupResource> mainMenu(); // menu kMainMenu
std::span<const plat::AcceleratorResource> mainAccelerators(); // accelerator table kMainAccelerators

} // namespace resources
