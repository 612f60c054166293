#pragma once
// Files by handle: plain POSIX descriptors behind the calls the program uses. A handle is
// -1 when a call fails. Paths are native; relative ones are taken in the current directory.

#include <cstdint>

namespace plat {

using HFile = int;
constexpr HFile kBadFile = -1;

enum class FileAccess { Read = 0, Write = 1, ReadWrite = 2 };
enum class SeekFrom { Start = 0, Current = 1, End = 2 };

HFile lopen(const char* path, FileAccess access);
// Creates the file, or empties it when it exists; open for writing.
HFile lcreat(const char* path);
// Creates a file that does not exist yet, open for writing; -1 also when it exists.
HFile lcreatNew(const char* path);
// Bytes read (0 at the end of the file), or -1.
int32_t lread(HFile file, void* buffer, uint32_t count);
// Bytes written, or -1. Writing 0 bytes cuts the file at the current position.
int32_t lwrite(HFile file, const void* buffer, uint32_t count);
// The new position, or -1.
int32_t llseek(HFile file, int32_t offset, SeekFrom from);
// 0, or -1.
int lclose(HFile file);
// True when the open file has lost its last name (it was deleted while open): what is
// written to it then reaches no file anyone can read.
bool lremoved(HFile file);
// Creates the file readable and writable by its owner only, or empties it and takes the
// other users' access away when it exists; open for writing.
HFile lcreatPrivate(const char* path);

namespace of {
constexpr unsigned read = 0x0000;
constexpr unsigned write = 0x0001;
constexpr unsigned readWrite = 0x0002;
constexpr unsigned deleteFile = 0x0200;
constexpr unsigned create = 0x1000;
constexpr unsigned exist = 0x4000; // test only: the file is closed again
} // namespace of

struct OpenFileInfo {
    char pathName[128] = {}; // the absolute path of the file
    int errorCode = 0; // errno of a failure
};
// Opens, creates, tests or deletes a file as style says and fills info. Returns the handle
// (a positive value for exist and deleteFile), or -1.
HFile openFile(const char* path, OpenFileInfo& info, unsigned style);

} // namespace plat
