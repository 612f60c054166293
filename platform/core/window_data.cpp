/*
 * Reads and writes the data attached to a window: class name and icon, extra values, properties
 * and title. The functions look the record up by handle and answer zero, false or a none value
 * when there is no such window. Titles take a detour: setWindowText only sends wm::setText, and
 * storeWindowText does the storing.
 */
#include "platform/window.h"

#include "platform/core/frame.h"
#include "platform/core/icon_table.h"
#include "platform/core/text_codec.h"
#include "platform/core/window_class.h"
#include "platform/core/window_record.h"
#include "platform/messages.h"
#include "platform/queue.h"

#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

int copyText(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // One byte is kept for the terminator: a text of 10 characters in a buffer of 5 yields 4
    // characters and returns 4.
    int n = std::min(int(text.size()), size - 1);
    std::memcpy(buffer, text.data(), size_t(n));
    buffer[n] = '\0';
    return n;
}

// Whether a value of the given width at offset lies inside the class's extra bytes.
bool extraFits(const WindowRecord& w, int offset, int width) {
    int extra = w.windowClass ? w.windowClass->extraBytes : 0;
    // With 8 extra bytes a 4-byte value fits at offset 4 but not at 6, where it would end at 10.
    return offset >= 0 && offset + width <= extra;
}

} // namespace

int getClassName(Hwnd hwnd, char* buffer, int size) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? copyText(w->windowClass->name, buffer, size) : 0;
}

LParam getWindowLong(Hwnd hwnd, int offset) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !extraFits(*w, offset, 4)) return 0;
    // Values are filed under their starting offset, so one must be read back at the offset it was
    // written to. An offset not yet written reads as 0, and reading adds no entry.
    auto it = w->extra.find(offset);
    return it == w->extra.end() ? 0 : it->second;
}

LParam setWindowLong(Hwnd hwnd, int offset, LParam value) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !extraFits(*w, offset, 4)) return 0;
    // Indexing creates a missing entry as 0, so the first write returns 0 as the old value.
    LParam old = w->extra[offset];
    w->extra[offset] = value;
    return old;
}

uint16_t getWindowWord(Hwnd hwnd, int offset) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !extraFits(*w, offset, 2)) return 0;
    auto it = w->extra.find(offset);
    // Only the low 16 bits are returned if a wider value was stored at this offset.
    return it == w->extra.end() ? 0 : uint16_t(it->second);
}

uint16_t setWindowWord(Hwnd hwnd, int offset, uint16_t value) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !extraFits(*w, offset, 2)) return 0;
    uint16_t old = uint16_t(w->extra[offset]);
    w->extra[offset] = value;
    return old;
}

HIcon getClassIcon(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? w->windowClass->icon : HIcon::None;
}

// Changes the icon for the whole class, not just this window: the live top-level windows of the
// class get the new picture on their frames. An icon without a picture clears theirs.
HIcon setClassIcon(Hwnd hwnd, HIcon icon) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return HIcon::None;
    WindowClassRecord* cls = findWindowClass(w->windowClass->name.c_str());
    HIcon old = cls->icon;
    cls->icon = icon;
    QImage picture = iconImage(icon);
    for (Hwnd h : liveWindows()) {
        WindowRecord* other = windowRecord(h);
        if (other->windowClass == cls && other->topLevel() && other->frame)
            other->frame->setWindowIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    }
    return old;
}

bool setProp(Hwnd hwnd, uint16_t key, LParam value) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return false;
    w->props[key] = value;
    return true;
}

LParam getProp(Hwnd hwnd, uint16_t key) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return 0;
    // A missing property and one stored as 0 look the same to the caller.
    auto it = w->props.find(key);
    return it == w->props.end() ? 0 : it->second;
}

LParam removeProp(Hwnd hwnd, uint16_t key) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return 0;
    auto it = w->props.find(key);
    if (it == w->props.end()) return 0;
    LParam value = it->second;
    w->props.erase(it);
    return value;
}

bool setWindowText(Hwnd hwnd, const char* text) {
    if (!windowRecord(hwnd)) return false;
    // Goes through the window procedure, so a window can handle or refuse the new text itself.
    // Null is turned into an empty text first.
    sendMessage(hwnd, wm::setText, 0, LParam(text ? text : ""));
    return true;
}

// What the default window procedure does with wm::setText.
void storeWindowText(Hwnd hwnd, const char* text) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return;
    w->text = text ? text : "";
    // Only a top-level frame has a title to show; for a child the text lives in the record alone.
    if (w->topLevel() && w->frame) w->frame->setWindowTitle(textFromProgram(w->text.c_str()));
}

int getWindowText(Hwnd hwnd, char* buffer, int size) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) {
        // Leaves the caller an empty, terminated string even when the window does not exist.
        copyText("", buffer, size);
        return 0;
    }
    return copyText(w->text, buffer, size);
}

// The full length without the terminator, so a buffer for the whole text needs one byte more.
int getWindowTextLength(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? int(w->text.size()) : 0;
}

} // namespace plat
