// The clipboard on top of the desktop's: text crosses as UTF-8 with line feeds outside
// and code page 437 with CR LF inside.
#include "platform/clipboard.h"

#include "platform/cp437.h"
#include "platform/eventwait.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <string>

namespace plat {
namespace {

Hwnd g_openBy = Hwnd::None;
bool g_open = false;
HGlobal g_taken = HGlobal::None; // the block setClipboardData took over last
HGlobal g_given = HGlobal::None; // the block getClipboardData handed out last
// Only the head of the viewer chain is known here; each viewer has to remember the next one, which
// setClipboardViewer returned to it.
Hwnd g_firstViewer = Hwnd::None;

bool isText(unsigned format) { return format == cf::text || format == cf::oemText; }

// Starts the toolkit before asking for its clipboard, and connects the change signal just once, on
// first use. The viewer is told by a posted message, and only while its window exists.
QClipboard* desktop() {
    initToolkit();
    static bool connected = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!connected) {
        connected = true;
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] {
            if (isWindow(g_firstViewer)) {
                postMessage(g_firstViewer, wm::drawClipboard, 0, 0);
            }
        });
    }
    return clipboard;
}

// Takes the variable by reference to reset it, so a second drop of the same block does nothing.
void drop(HGlobal& block) {
    if (block != HGlobal::None) {
        globalFree(block);
        block = HGlobal::None;
    }
}

// Program text to desktop text: CR LF (or a lone CR or LF) ends a line, a tab stays a tab,
// every other code is its code-page character.
std::string toDesktop(const uint8_t* bytes, size_t count) {
    std::string out;
    size_t run = 0;
    // Converts the pending stretch from run up to end. For "A\r\nB" the CR flushes "A" and adds
    // one line feed, the LF is skipped, run becomes 3, and the last flush adds "B".
    auto flush = [&](size_t end) { out += cp437ToUtf8(bytes + run, end - run); };
    for (size_t i = 0; i < count; ++i) {
        uint8_t b = bytes[i];
        if (b != '\r' && b != '\n' && b != '\t') {
            continue;
        }
        flush(i);
        if (b == '\t') {
            out += '\t';
        } else {
            out += '\n';
            if (b == '\r' && i + 1 < count && bytes[i + 1] == '\n') {
                ++i;
            }
        }
        run = i + 1;
    }
    flush(count);
    return out;
}

// Desktop text to program text: lines end in CR LF; characters the code page lacks become '?'.
std::string fromDesktop(const std::string& utf8) {
    std::string out;
    size_t start = 0;
    // Runs one step past the last byte so that the final stretch is converted by the same code.
    // Cutting at CR, LF and tab cannot split a character, as the bytes of a multi-byte UTF-8
    // sequence are all 0x80 or above.
    for (size_t i = 0; i <= utf8.size(); ++i) {
        bool end = i == utf8.size();
        char c = end ? '\0' : utf8[i];
        if (!end && c != '\r' && c != '\n' && c != '\t') {
            continue;
        }
        out += utf8ToCp437(std::string_view(utf8).substr(start, i - start));
        if (c == '\t') {
            out += '\t';
        } else if (!end) {
            out += "\r\n";
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
                ++i;
            }
        }
        start = i + 1;
    }
    return out;
}

} // namespace

// A clipboard that is already open is refused, even to the same owner, so each success needs its
// closeClipboard.
bool openClipboard(Hwnd owner) {
    if (g_open) {
        return false;
    }
    desktop();
    g_open = true;
    g_openBy = owner;
    return true;
}

bool closeClipboard() {
    if (!g_open) {
        return false;
    }
    g_open = false;
    g_openBy = Hwnd::None;
    return true;
}

bool emptyClipboard() {
    if (!g_open) {
        return false;
    }
    // Blocks from earlier getClipboardData and setClipboardData calls are freed here, and their
    // handles must not be used afterwards.
    drop(g_given);
    drop(g_taken);
    desktop()->clear();
    return true;
}

// Takes ownership of block whatever the outcome: on failure it is freed before None is returned,
// so the caller must not free it in either case.
HGlobal setClipboardData(unsigned format, HGlobal block) {
    const auto* bytes = static_cast<const uint8_t*>(globalLock(block));
    if (!g_open || !isText(format) || bytes == nullptr) {
        if (bytes) {
            globalUnlock(block);
        }
        globalFree(block);
        return HGlobal::None;
    }
    size_t size = globalSize(block);
    const void* nul = std::memchr(bytes, 0, size);
    // The text ends at the first NUL, or at the end of the block if it has none: a 10-byte block
    // starting "Hi\0" gives length 2.
    size_t length = nul ? size_t(static_cast<const uint8_t*>(nul) - bytes) : size;
    desktop()->setText(QString::fromUtf8(toDesktop(bytes, length)));
    globalUnlock(block);
    drop(g_taken);
    g_taken = block;
    return block;
}

// The returned block stays owned here. It lasts until the next successful call or emptyClipboard,
// and closing the clipboard does not free it, so callers copy what they want to keep.
HGlobal getClipboardData(unsigned format) {
    if (!g_open || !isText(format) || !isClipboardFormatAvailable(format)) {
        return HGlobal::None;
    }
    std::string text = fromDesktop(desktop()->text().toStdString());
    drop(g_given);
    // One byte more than the text, for the NUL that the copy below takes from c_str().
    g_given = globalAlloc(gmem::moveable, uint32_t(text.size() + 1));
    if (void* p = globalLock(g_given)) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        globalUnlock(g_given);
    }
    return g_given;
}

// Works without opening the clipboard. Empty text counts as unavailable, and both text formats get
// the same answer.
bool isClipboardFormatAvailable(unsigned format) {
    if (!isText(format)) {
        return false;
    }
    const QMimeData* data = desktop()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

Hwnd setClipboardViewer(Hwnd viewer) {
    desktop();
    Hwnd next = g_firstViewer;
    g_firstViewer = viewer;
    // The new viewer is told at once, so it can show the present contents without waiting for a
    // change.
    sendMessage(viewer, wm::drawClipboard, 0, 0);
    return next;
}

bool changeClipboardChain(Hwnd remove, Hwnd next) {
    if (g_firstViewer == Hwnd::None) {
        return false;
    }
    if (g_firstViewer == remove) {
        g_firstViewer = next;
        return true;
    }
    // The viewer to remove is further down, so the request goes to the first viewer to act on or
    // pass along. The answer is true whether or not any viewer knew the window.
    sendMessage(g_firstViewer, wm::changeCbChain, WParam(remove), LParam(next));
    return true;
}

} // namespace plat
