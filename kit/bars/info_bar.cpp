// The information bar "InfoBar": a row of sunken panes of fixed width at the right end of
// the status bar — connection time, port settings, script state, capture-log state.

#include "common/program_messages.h"
#include "kit/bars/bar_common.h"
#include "kit/library.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/resources.h"
#include "platform/snapshot.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Shows a right-aligned row of text panes, drawn by hand on one window instead of being child
// windows. Each um::insert adds a pane at the right and widens the bar's total, which um::layout
// uses to place the window. Panes are then addressed by their index in order of insertion, to show
// a string resource, show a text or be cleared. The texts are kept in the InfoRecord, so a paint
// message can rebuild the whole bar from it.
constexpr const char* kClassName = "InfoBar";
constexpr int kPaneTop = 4;

struct Pane {
    int16_t width;
    char text[kPaneTextBytes];
};

struct InfoRecord {
    // Grows with each pane and must agree with the positions PaneRect works out, or the last pane
    // would not end where the bar does.
    int16_t totalWidth;
    std::vector<Pane> panes;
};

constexpr plat::ColorRef kWhite = plat::rgb(255, 255, 255), kGrey = plat::rgb(128, 128, 128);

plat::Rect PaneRect(const InfoRecord& r, size_t index) {
    const LibraryObjects& lib = Library();
    int x = lib.barCharWidth;
    // A gap of one character stands before each pane. With a character width of 6 and panes of 50
    // and 40, pane 0 spans 6 to 56 and pane 1 starts at 6 + 6 + 50 = 62.
    for (size_t i = 0; i < index; ++i) x += lib.barCharWidth + r.panes[i].width;
    return {x, kPaneTop, x + r.panes[index].width, lib.barCharHeight + kPaneTop};
}

void DrawPaneText(plat::HDc dc, const InfoRecord& r, size_t index) {
    const plat::HGdi old = plat::selectObject(dc, Library().barFont);
    // Leaves the background as it is, so new text lands on top of old; um::clearPane is what
    // empties a pane first.
    plat::setBkMode(dc, plat::BkMode::Transparent);
    plat::setTextColor(dc, plat::rgb(0, 0, 0));
    plat::drawText(dc, r.panes[index].text, -1, PaneRect(r, index), plat::dt::center | plat::dt::singleLine);
    plat::selectObject(dc, old);
}

void DrawPaneEdges(plat::HDc dc, const plat::Rect& pane) {
    // Grey on the left and top and white on the right and bottom make the pane look sunken. The
    // top, right and bottom lines lie just outside the pane's rectangle.
    ColouredLine(dc, kGrey, pane.left, pane.bottom, pane.left, pane.top - 1);
    ColouredLine(dc, kGrey, pane.left, pane.top - 1, pane.right, pane.top - 1);
    ColouredLine(dc, kWhite, pane.right, pane.top - 1, pane.right, pane.bottom + 1);
    ColouredLine(dc, kWhite, pane.left, pane.bottom, pane.right, pane.bottom);
}

void OnPaint(plat::Hwnd hwnd, const InfoRecord& r) {
    plat::PaintInfo info;
    const plat::HDc dc = plat::beginPaint(hwnd, info);
    const plat::Rect client = plat::getClientRect(hwnd);
    plat::fillRect(dc, client, Library().lightGreyBrush);
    ColouredLine(dc, kGrey, 0, client.bottom, 0, 0);
    ColouredLine(dc, kGrey, 0, 0, client.right, 0);
    ColouredLine(dc, kWhite, 1, client.bottom, 1, 1);
    ColouredLine(dc, kWhite, 1, 1, client.right, 1);
    for (size_t i = 0; i < r.panes.size(); ++i) {
        DrawPaneEdges(dc, PaneRect(r, i));
        DrawPaneText(dc, r, i);
    }
    plat::endPaint(hwnd, info);
}

void LoadText(plat::LParam lParam, char* text, int size) {
    // The low word of lParam is the module that holds the string, the high word the string's id.
    plat::loadString(plat::HInstance(plat::loWord(uint32_t(lParam))), plat::hiWord(uint32_t(lParam)), text, size);
}

// A pane as wide as its sample text in the bar font, plus the spacing.
void AddPane(plat::Hwnd hwnd, InfoRecord& r, plat::LParam lParam) {
    Pane pane{};
    // The sample stays as the pane's text until another replaces it.
    LoadText(lParam, pane.text, sizeof pane.text);
    const plat::HDc dc = plat::getDc(hwnd);
    const plat::HGdi old = plat::selectObject(dc, Library().barFont);
    // The text must be measured with the bar font selected, as it is drawn with it. A sample 60
    // wide with a character width of 6 gives a pane of 66, and centring leaves 3 on either side.
    pane.width = int16_t(plat::getTextExtent(dc, pane.text, int(std::strlen(pane.text))).cx + Library().barCharWidth);
    plat::selectObject(dc, old);
    plat::releaseDc(hwnd, dc);
    // Adds the same gap that PaneRect counts. Starting from 6 + 2 = 8, panes of 50 and 40 bring
    // the total to 64 and then 110.
    r.totalWidth = int16_t(r.totalWidth + Library().barCharWidth + pane.width);
    r.panes.push_back(pane);
}

void SetPaneText(plat::Hwnd hwnd, InfoRecord& r, plat::WParam index, const char* text) {
    if (index >= r.panes.size()) return;
    // Longer text is cut to the pane's buffer, and a null pointer gives an empty pane.
    std::snprintf(r.panes[index].text, sizeof r.panes[index].text, "%s", text ? text : "");
    const plat::HDc dc = plat::getDc(hwnd);
    DrawPaneText(dc, r, index);
    plat::releaseDc(hwnd, dc);
}

void ClearPane(plat::Hwnd hwnd, const InfoRecord& r, plat::WParam index) {
    if (index >= r.panes.size()) return;
    const plat::Rect pane = PaneRect(r, index);
    const plat::HDc dc = plat::getDc(hwnd);
    // The fill covers the rectangle's left column, where the grey edge runs, so that edge has to
    // be drawn again. The right and bottom edges lie outside the filled area and survive.
    plat::fillRect(dc, pane, Library().lightGreyBrush);
    ColouredLine(dc, kGrey, pane.left, pane.bottom, pane.left, pane.top - 1);
    ColouredLine(dc, kGrey, pane.left, pane.top - 1, pane.right, pane.top - 1);
    plat::releaseDc(hwnd, dc);
}

plat::LResult OnLayout(plat::Hwnd hwnd, const InfoRecord& r, plat::WParam kind, plat::LParam lParam) {
    const int barHeight = Library().barHeight;
    // A minimized parent still gets the bar's height as the answer, but the window is not moved.
    if (kind == plat::sizekind::minimized) return barHeight;
    const int width = plat::loWord(uint32_t(lParam));
    // Right-aligned: in a parent 640 wide, a bar of 110 starts at 530.
    plat::moveWindow(hwnd, width - r.totalWidth, 0, r.totalWidth, barHeight, true);
    return barHeight;
}

// The dump lists each pane with its width and text.
void SnapshotPanes(plat::Hwnd hwnd, std::string& out) {
    const InfoRecord* r = BarRecord<InfoRecord>(hwnd);
    if (!r) return;
    for (size_t i = 0; i < r->panes.size(); ++i) {
        char line[96];
        // A line longer than the buffer is cut at 95 characters.
        std::snprintf(line, sizeof line, "    pane %zu width=%d text=\"%s\"\n", i, r->panes[i].width, r->panes[i].text);
        out += line;
    }
}

} // namespace

plat::Hwnd CREATEINFOBAR(plat::Hwnd parent) {
    // Registered under the class name, so the dump finds the panes through the window's own
    // record.
    plat::setSnapshotDetail(kClassName, SnapshotPanes);
    using namespace plat::ws;
    return plat::createWindow(kClassName, "", child | visible | clipSiblings, 0, 0, 0, 0, parent, 0,
                              Library().instance);
}

plat::LResult INFOBARWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    // Null while the create message is handled, as the record is attached there; the other cases
    // check it before use.
    InfoRecord* r = BarRecord<InfoRecord>(hwnd);
    switch (message) {
    case plat::wm::create:
        // The first gap plus two pixels, before any pane is added; AddPane builds on this sum.
        AttachBarRecord<InfoRecord>(hwnd)->totalWidth = int16_t(Library().barCharWidth + 2);
        return 0;
    case plat::wm::destroy: FreeBarRecord<InfoRecord>(hwnd); return 0;
    case plat::wm::paint:
        if (!r) break;
        OnPaint(hwnd, *r);
        return 0;
    case um::layout: return r ? OnLayout(hwnd, *r, wParam, lParam) : 0;
    case um::insert:
        if (r) AddPane(hwnd, *r, lParam);
        return 0;
    case um::showString: {
        char text[kPaneTextBytes];
        LoadText(lParam, text, sizeof text);
        if (r) SetPaneText(hwnd, *r, wParam, text);
        return 0;
    }
    case um::showText:
        if (r) SetPaneText(hwnd, *r, wParam, reinterpret_cast<const char*>(lParam));
        return 0;
    case um::clearPane:
        if (r) ClearPane(hwnd, *r, wParam);
        return 0;
    default: break;
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}
