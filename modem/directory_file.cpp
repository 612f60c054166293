/*
 * Keeps a directory file and its in-memory title index in step. LoadTitleIndex builds the index,
 * FindTitle turns a title into a record number, and the read and store functions take that number
 * and open the file anew for each call. A slot is free when it is writable and its title is empty,
 * and AddRecord fills the first such slot through StoreRecord. An index goes with the path it was
 * loaded from and must be passed with that path.
 */
#include "modem/directory_file.h"

#include "platform/files.h"

#include <cstring>

namespace {

constexpr int32_t kRecordBytes = int32_t(kDirectoryRecordBytes);

// Whole-file handle that closes itself.
class OpenFile {
public:
    OpenFile(const std::string& path, plat::FileAccess access) : m_file(plat::lopen(path.c_str(), access)) {}
    ~OpenFile() {
        if (m_file != plat::kBadFile) plat::lclose(m_file);
    }
    bool ok() const { return m_file != plat::kBadFile; }
    // Reads record n; answers the bytes read (0 beyond the end), -1 on failure.
    int32_t readAt(int n, DirectoryRecordBytes& bytes) {
        // After a short read the rest is zero and not left over from the record read before.
        bytes.fill(0);
        // Record 3 starts at byte 612. The highest number, 4999, gives 1019796, well within 32
        // bits.
        if (plat::llseek(m_file, n * kRecordBytes, plat::SeekFrom::Start) < 0) return -1;
        int32_t done = 0;
        // A read may deliver less than was asked, so only an answer of 0 counts as the end of the
        // file.
        while (done < kRecordBytes) {
            const int32_t got = plat::lread(m_file, bytes.data() + done, uint32_t(kRecordBytes - done));
            if (got < 0) return -1;
            if (got == 0) break;
            done += got;
        }
        return done;
    }
    bool writeAt(int n, const DirectoryRecordBytes& bytes) {
        // A partial write counts as a failure.
        return plat::llseek(m_file, n * kRecordBytes, plat::SeekFrom::Start) >= 0 &&
            plat::lwrite(m_file, bytes.data(), uint32_t(kRecordBytes)) == kRecordBytes;
    }

private:
    plat::HFile m_file;
};

bool exists(const std::string& path) {
    plat::OpenFileInfo info;
    // of::exist only tests for the file and leaves no handle open to be closed.
    return plat::openFile(path.c_str(), info, plat::of::exist) != plat::kBadFile;
}

// Slots for every record, and room to add.
void ensureSlot(TitleIndex& index, int n) {
    if (n < int(index.titles.size())) return;
    // Grows with some slots to spare: asking for slot 5 of a vector of 5 makes it 10. New slots
    // have an empty title and are writable, which makes them free.
    index.titles.resize(size_t(n) + 5);
    index.writable.resize(size_t(n) + 5, true);
}

} // namespace

std::string DirectoryFilePath(const Session* s) {
    std::string path(s->pathDirectory, strnlen(s->pathDirectory, sizeof s->pathDirectory));
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(s->directoryFileName, strnlen(s->directoryFileName, sizeof s->directoryFileName));
}

bool LoadTitleIndex(const std::string& path, TitleIndex& index) {
    index = TitleIndex{};
    if (!exists(path)) {
        const plat::HFile created = plat::lcreat(path.c_str());
        if (created == plat::kBadFile) return false;
        plat::lclose(created);
    }
    OpenFile file(path, plat::FileAccess::ReadWrite);
    if (!file.ok()) return false;
    DirectoryRecordBytes bytes;
    for (int n = 0; n < kMaxDirectoryRecords; ++n) {
        const int32_t got = file.readAt(n, bytes);
        if (got <= 0) break;
        ensureSlot(index, n);
        // A slot that fails this stays unwritable, which FindTitle, AddRecord and StoreRecord all
        // respect.
        const bool whole = got == kRecordBytes && LooksLikeRecord(bytes);
        index.writable[size_t(n)] = whole;
        if (whole) index.titles[size_t(n)] = ReadDirectoryRecord(bytes).entry.title;
        if (got < kRecordBytes) break;
    }
    // Leaves free slots after the last record, and gives an empty file its first five.
    ensureSlot(index, int(index.titles.size()));
    return true;
}

int FindTitle(const TitleIndex& index, const char* title) {
    for (size_t n = 0; n < index.titles.size(); ++n)
        if (index.writable[n] && !index.titles[n].empty() && index.titles[n] == title) return int(n);
    return -1;
}

bool ReadRecord(const std::string& path, int n, DirectoryRecord& record) {
    if (n < 0 || n >= kMaxDirectoryRecords) return false;
    OpenFile file(path, plat::FileAccess::Read);
    DirectoryRecordBytes bytes;
    if (!file.ok()) return false;
    const int32_t got = file.readAt(n, bytes);
    if (got < 0) return false;
    if (got < kRecordBytes || !LooksLikeRecord(bytes)) bytes.fill(0); // no record: a free one
    record = ReadDirectoryRecord(bytes);
    // Done on every read, so the result can differ from the stored bytes; RecordEquals compares
    // those without the check.
    CheckDirectoryRecord(record);
    return true;
}

bool RecordEquals(const std::string& path, int n, const DirectoryRecord& record) {
    if (n < 0 || n >= kMaxDirectoryRecords) return false;
    OpenFile file(path, plat::FileAccess::Read);
    DirectoryRecordBytes bytes;
    return file.ok() && file.readAt(n, bytes) == kRecordBytes && bytes == WriteDirectoryRecord(record);
}

bool StoreRecord(const std::string& path, int n, TitleIndex& index, const DirectoryRecord& record, bool write) {
    if (n < 0 || n >= kMaxDirectoryRecords) return false;
    ensureSlot(index, n);
    if (!index.writable[size_t(n)]) return false;
    if (write) {
        OpenFile file(path, plat::FileAccess::ReadWrite);
        if (!file.ok() || !file.writeAt(n, WriteDirectoryRecord(record))) return false;
    }
    // Reached only after a successful write, or with write false, when just the index changes.
    index.titles[size_t(n)] = record.entry.title;
    return true;
}

int AddRecord(const std::string& path, TitleIndex& index, const DirectoryRecord& record, bool write) {
    for (int n = 0; n < kMaxDirectoryRecords; ++n) {
        ensureSlot(index, n);
        // Reuses a deleted record before the file grows. A failed write ends the search with -1
        // and tries no later slot.
        if (index.writable[size_t(n)] && index.titles[size_t(n)].empty())
            return StoreRecord(path, n, index, record, write) ? n : -1;
    }
    return -1;
}

bool SeedDirectoryFile(const std::string& path, const DirectoryRecord& record) {
    // lcreat would cut an existing file to nothing, so the test has to come first.
    if (exists(path)) return false;
    const plat::HFile file = plat::lcreat(path.c_str());
    if (file == plat::kBadFile) return false;
    const DirectoryRecordBytes bytes = WriteDirectoryRecord(record);
    const bool written = plat::lwrite(file, bytes.data(), uint32_t(kRecordBytes)) == kRecordBytes;
    plat::lclose(file);
    return written;
}
