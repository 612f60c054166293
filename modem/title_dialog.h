#pragma once
// The "Add Record..." dialog: the title of a new directory record, refused when it is not a
// valid title, is too long, is empty or names a record the index already holds.

#include "common/session.h"
#include "modem/directory_file.h"

#include <cstdint>
#include <string>

constexpr unsigned kAddRecordDialog = 2410;

// 1 with the accepted title in title, 0 after Cancel (title then unchanged).
int16_t AddRecordDialog(Session* s, plat::Hwnd owner, const TitleIndex& index, std::string& title);
