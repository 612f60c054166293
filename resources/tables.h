#pragma once
// The resource tables of both modules, one per file in this folder; platform/core/resources.cpp
// looks them up. Every string table is sorted by number, without repeats.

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

// The library's string table (lamp labels).
std::span<const plat::StringResource> libraryStrings();

std::span<const plat::PopupResource> mainMenu(); // menu 2020
std::span<const plat::AcceleratorResource> mainAccelerators(); // accelerator table 2010

} // namespace resources
