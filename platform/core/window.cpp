#include "platform/window.h"

#include "platform/core/frame.h"
#include "platform/core/icon_table.h"
#include "platform/core/lifecycle.h"
#include "platform/core/window_scroll_bars.h"
#include "platform/core/surface.h"
#include "platform/core/text_codec.h"
#include "platform/core/window_class.h"
#include "platform/core/window_geometry.h"
#include "platform/menu_table.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/system.h"

#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

bool isChildStyle(uint32_t style) { return (style & ws::child) != 0; }

// Where a top-level window goes when its creator lets the platform choose.
Rect placeTopLevel(int x, int y, int width, int height) {
    int screenW = getSystemMetrics(SystemMetric::CxScreen);
    int screenH = getSystemMetrics(SystemMetric::CyScreen);
    if (x == kUseDefault || y == kUseDefault) {
        x = 32;
        y = 32;
    }
    if (width == kUseDefault || height == kUseDefault) {
        width = screenW * 3 / 4;
        height = screenH * 3 / 4;
    }
    return Rect{x, y, x + width, y + height};
}

void buildWidgets(WindowRecord& w) {
    QWidget* parentWidget = nullptr;
    if (WindowRecord* p = windowRecord(w.parent))
        parentWidget = p->client;
    w.frame = new Frame(w.hwnd, parentWidget);
    if (!parentWidget)
        w.frame->setWindowTitle(textFromProgram(w.text.c_str()));
    w.client = new Surface(w.hwnd, w.frame);
    w.client->show();
    createScrollBars(w.hwnd);
    applyGeometry(w);
}

void sendSizeAndMove(WindowRecord& w) {
    QSize client = clientSizeOf(w);
    WParam kind = w.iconic ? sizekind::minimized : w.zoomed ? sizekind::maximized : sizekind::restored;
    Hwnd h = w.hwnd;
    sendMessage(h, wm::size, kind, LParam(makeLong(uint16_t(client.width()), uint16_t(client.height()))));
    if (WindowRecord* again = windowRecord(h)) {
        int b = borderWidth(*again);
        sendMessage(h, wm::move, 0,
                    LParam(makeLong(uint16_t(again->rect.left + b), uint16_t(again->rect.top + b))));
    }
}

// Invalidates what a change of client size needs redrawn: everything for classes that
// redraw on resizing, else the newly uncovered strips.
void invalidateAfterResize(WindowRecord& w, QSize before, QSize after) {
    uint32_t classStyle = w.windowClass ? w.windowClass->style : 0;
    bool whole = (after.width() != before.width() && (classStyle & cs::hRedraw)) ||
                 (after.height() != before.height() && (classStyle & cs::vRedraw));
    if (whole) {
        invalidateRect(w.hwnd, nullptr, true);
        return;
    }
    if (after.width() > before.width()) {
        Rect strip{before.width(), 0, after.width(), after.height()};
        invalidateRect(w.hwnd, &strip, true);
    }
    if (after.height() > before.height()) {
        Rect strip{0, before.height(), after.width(), after.height()};
        invalidateRect(w.hwnd, &strip, true);
    }
}

void destroyTree(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || w->destroying)
        return;
    w->destroying = true;
    if (w->visible && w->frame)
        w->frame->hide();
    sendMessage(hwnd, wm::destroy, 0, 0);
    w = windowRecord(hwnd);
    std::vector<Hwnd> children = w->children;
    for (Hwnd c : children)
        destroyTree(c);
    forgetFocusOf(hwnd);
    forgetTimersOf(hwnd);
    forgetMessagesFor(hwnd);
    forgetCaretOf(hwnd);
    destroyMenuOf(hwnd);
    if (WindowRecord* p = windowRecord(w->parent))
        std::erase(p->children, hwnd);
    // The widgets go at the toolkit's next turn (this may run inside one of their events);
    // until then they answer to no window.
    if (w->client)
        w->client->detach();
    if (auto* frame = static_cast<Frame*>(w->frame.data())) {
        frame->detach();
        frame->hide();
        if (!w->topLevel())
            frame->setParent(nullptr);
        frame->deleteLater();
    }
    deleteWindowRecord(hwnd);
}

bool activatingShow(ShowCommand c) {
    return c == ShowCommand::ShowNormal || c == ShowCommand::ShowMaximized || c == ShowCommand::Show ||
           c == ShowCommand::Restore || c == ShowCommand::ShowMinimized;
}

} // namespace

Hwnd createWindow(const char* className, const char* title, uint32_t style, int x, int y, int width,
                  int height, Hwnd parent, unsigned id, HInstance instance, LParam createParam) {
    WindowClassRecord* cls = findWindowClass(className);
    if (!cls)
        return Hwnd::None;
    if (isChildStyle(style) && !windowRecord(parent))
        return Hwnd::None;
    WindowRecord* w = newWindowRecord();
    if (!w)
        return Hwnd::None;
    Hwnd hwnd = w->hwnd;
    w->windowClass = cls;
    w->proc = cls->proc;
    w->style = style;
    w->id = id;
    w->instance = instance;
    w->parent = windowRecord(parent) ? parent : Hwnd::None;
    w->text = title ? title : "";
    w->enabled = !(style & ws::disabled);
    if (isChildStyle(style)) {
        w->rect = Rect{x, y, x + width, y + height};
    } else {
        w->rect = placeTopLevel(x, y, width, height);
        w->iconic = (style & ws::minimize) != 0;
        w->zoomed = !w->iconic && (style & ws::maximize);
    }
    if (WindowRecord* p = windowRecord(w->parent))
        p->children.push_back(hwnd);
    buildWidgets(*w);
    if (w->parent == Hwnd::None)
        attachMenuOnCreate(hwnd, instance, id ? id : cls->menuId);
    invalidateRect(hwnd, nullptr, true);

    CreateStruct cs{createParam, instance, w->parent, id, x, y, width, height, style,
                    w->text.c_str(), cls->name.c_str()};
    if (sendMessage(hwnd, wm::create, 0, LParam(&cs)) == -1 || !windowRecord(hwnd)) {
        destroyWindow(hwnd);
        return Hwnd::None;
    }
    if (!(w = windowRecord(hwnd)))
        return Hwnd::None;
    sendSizeAndMove(*w);
    if (isWindow(hwnd) && (style & ws::visible))
        showWindow(hwnd, ShowCommand::ShowNormal);
    return isWindow(hwnd) ? hwnd : Hwnd::None;
}

bool destroyWindow(Hwnd hwnd) {
    if (!windowRecord(hwnd))
        return false;
    destroyTree(hwnd);
    return true;
}

bool showWindow(Hwnd hwnd, ShowCommand command) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w)
        return false;
    bool wasVisible = w->visible;
    bool topLevel = w->topLevel();
    bool wasIconic = w->iconic, wasZoomed = w->zoomed;
    switch (command) {
    case ShowCommand::Hide: w->visible = false; break;
    case ShowCommand::ShowMinimized:
    case ShowCommand::Minimize:
    case ShowCommand::ShowMinNoActive:
        w->visible = true;
        w->iconic = topLevel;
        w->zoomed = false;
        break;
    case ShowCommand::ShowMaximized:
        w->visible = true;
        w->iconic = false;
        w->zoomed = topLevel;
        break;
    case ShowCommand::ShowNormal:
    case ShowCommand::Restore:
        w->visible = true;
        w->iconic = w->zoomed = false;
        break;
    case ShowCommand::ShowNoActivate:
    case ShowCommand::Show:
    case ShowCommand::ShowNa:
        w->visible = true;
        break;
    }
    if (w->visible)
        w->style |= ws::visible;
    else
        w->style &= ~ws::visible;
    if (topLevel && w->frame) {
        if (!w->visible)
            w->frame->hide();
        else if (w->iconic)
            w->frame->showMinimized();
        else if (w->zoomed)
            w->frame->showMaximized();
        else
            w->frame->showNormal();
    } else if (w->frame) {
        w->frame->setVisible(w->visible);
    }
    if (wasVisible != w->visible)
        sendMessage(hwnd, wm::showWindow, w->visible, 0);
    if ((w = windowRecord(hwnd)) && (wasIconic != w->iconic || wasZoomed != w->zoomed))
        adoptDesktopGeometry(hwnd), sendSizeAndMove(*w);
    if (topLevel && isWindow(hwnd) && w->visible && activatingShow(command))
        activateWindow(hwnd);
    return wasVisible;
}

void updateWindow(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (w && !w->invalid.isEmpty())
        sendMessage(hwnd, wm::paint, 0, 0);
}

bool moveWindow(Hwnd hwnd, int x, int y, int width, int height, bool repaint) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w)
        return false;
    Rect old = w->rect;
    QSize before = clientSizeOf(*w);
    w->rect = Rect{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    applyGeometry(*w);
    QSize after = clientSizeOf(*w);
    if (repaint || after != before)
        invalidateAfterResize(*w, before, after);
    if (old.left != w->rect.left || old.top != w->rect.top) {
        int b = borderWidth(*w);
        sendMessage(hwnd, wm::move, 0, LParam(makeLong(uint16_t(x + b), uint16_t(y + b))));
    }
    if ((w = windowRecord(hwnd)) && after != before)
        sendMessage(hwnd, wm::size, w->zoomed ? sizekind::maximized : sizekind::restored,
                    LParam(makeLong(uint16_t(after.width()), uint16_t(after.height()))));
    return true;
}

void adoptDesktopGeometry(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !w->frame || applyingGeometry() || w->destroying)
        return;
    QRect g = w->frame->geometry();
    Rect now{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
    if (now == w->rect)
        return;
    bool moved = now.left != w->rect.left || now.top != w->rect.top;
    QSize before = clientSizeOf(*w);
    w->rect = now;
    applyGeometry(*w);
    QSize after = clientSizeOf(*w);
    if (after != before)
        invalidateAfterResize(*w, before, after);
    if (moved)
        postMessage(hwnd, wm::move, 0, LParam(makeLong(uint16_t(now.left), uint16_t(now.top))));
    if (after != before)
        postMessage(hwnd, wm::size,
                    w->iconic ? sizekind::minimized : w->zoomed ? sizekind::maximized : sizekind::restored,
                    LParam(makeLong(uint16_t(after.width()), uint16_t(after.height()))));
}

void adoptDesktopState(Hwnd hwnd, bool minimized, bool maximized) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || w->destroying || (w->iconic == minimized && w->zoomed == maximized))
        return;
    w->iconic = minimized;
    w->zoomed = !minimized && maximized;
    QSize client = clientSizeOf(*w);
    postMessage(hwnd, wm::size,
                w->iconic ? sizekind::minimized : w->zoomed ? sizekind::maximized : sizekind::restored,
                LParam(makeLong(uint16_t(client.width()), uint16_t(client.height()))));
}

Rect getClientRect(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w)
        return Rect{};
    QSize s = clientSizeOf(*w);
    return Rect{0, 0, s.width(), s.height()};
}

Rect getWindowRect(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w)
        return Rect{};
    Point origin{w->rect.left, w->rect.top};
    if (!w->topLevel()) {
        origin = clientToScreen(w->parent, origin);
    }
    return Rect{origin.x, origin.y, origin.x + w->rect.width(), origin.y + w->rect.height()};
}

Point clientToScreen(Hwnd hwnd, Point p) {
    for (WindowRecord* w = windowRecord(hwnd); w; w = windowRecord(w->parent)) {
        int b = borderWidth(*w);
        p.x += w->rect.left + b;
        p.y += w->rect.top + b;
    }
    return p;
}

Point screenToClient(Hwnd hwnd, Point p) {
    Point origin = clientToScreen(hwnd, Point{0, 0});
    return Point{p.x - origin.x, p.y - origin.y};
}

bool isWindow(Hwnd hwnd) { return windowRecord(hwnd) != nullptr; }

bool isWindowVisible(Hwnd hwnd) {
    for (WindowRecord* w = windowRecord(hwnd); w; w = windowRecord(w->parent))
        if (!w->visible)
            return false;
    return windowRecord(hwnd) != nullptr;
}

bool isWindowEnabled(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w && w->enabled;
}

bool isIconic(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w && w->iconic;
}

bool isZoomed(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w && w->zoomed;
}

bool enableWindow(Hwnd hwnd, bool enable) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w)
        return false;
    bool wasDisabled = !w->enabled;
    if (w->enabled != enable) {
        w->enabled = enable;
        if (enable)
            w->style &= ~ws::disabled;
        else
            w->style |= ws::disabled;
        if (!enable)
            forgetFocusOf(hwnd);
        sendMessage(hwnd, wm::enable, enable, 0);
    }
    return wasDisabled;
}

Hwnd getParent(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? w->parent : Hwnd::None;
}

Hwnd getFirstChild(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w && !w->children.empty() ? w->children.front() : Hwnd::None;
}

Hwnd getNextSibling(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w)
        return Hwnd::None;
    std::vector<Hwnd> siblings;
    if (WindowRecord* p = windowRecord(w->parent)) {
        siblings = p->children;
    } else {
        for (Hwnd h : liveWindows())
            if (windowRecord(h)->topLevel())
                siblings.push_back(h);
    }
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    return it != siblings.end() && it + 1 != siblings.end() ? *(it + 1) : Hwnd::None;
}

Hwnd getFirstTopLevel() {
    for (Hwnd h : liveWindows())
        if (windowRecord(h)->topLevel())
            return h;
    return Hwnd::None;
}

Hwnd getDlgItem(Hwnd parent, unsigned id) {
    WindowRecord* p = windowRecord(parent);
    if (!p)
        return Hwnd::None;
    for (Hwnd c : p->children)
        if (windowRecord(c)->id == id)
            return c;
    return Hwnd::None;
}

unsigned getDlgCtrlId(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? w->id : 0;
}

uint32_t getWindowStyle(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? w->style : 0;
}

HInstance getWindowInstance(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? w->instance : HInstance::None;
}

namespace {

int copyText(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    int n = std::min(int(text.size()), size - 1);
    std::memcpy(buffer, text.data(), size_t(n));
    buffer[n] = '\0';
    return n;
}

// Whether a value of the given width at offset lies inside the class's extra bytes.
bool extraFits(const WindowRecord& w, int offset, int width) {
    int extra = w.windowClass ? w.windowClass->extraBytes : 0;
    return offset >= 0 && offset + width <= extra;
}

} // namespace

int getClassName(Hwnd hwnd, char* buffer, int size) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? copyText(w->windowClass->name, buffer, size) : 0;
}

LParam getWindowLong(Hwnd hwnd, int offset) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !extraFits(*w, offset, 4))
        return 0;
    auto it = w->extra.find(offset);
    return it == w->extra.end() ? 0 : it->second;
}

LParam setWindowLong(Hwnd hwnd, int offset, LParam value) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !extraFits(*w, offset, 4))
        return 0;
    LParam old = w->extra[offset];
    w->extra[offset] = value;
    return old;
}

uint16_t getWindowWord(Hwnd hwnd, int offset) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !extraFits(*w, offset, 2))
        return 0;
    auto it = w->extra.find(offset);
    return it == w->extra.end() ? 0 : uint16_t(it->second);
}

uint16_t setWindowWord(Hwnd hwnd, int offset, uint16_t value) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !extraFits(*w, offset, 2))
        return 0;
    uint16_t old = uint16_t(w->extra[offset]);
    w->extra[offset] = value;
    return old;
}

HIcon getClassIcon(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? w->windowClass->icon : HIcon::None;
}

HIcon setClassIcon(Hwnd hwnd, HIcon icon) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w)
        return HIcon::None;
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
    if (!w)
        return false;
    w->props[key] = value;
    return true;
}

LParam getProp(Hwnd hwnd, uint16_t key) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w)
        return 0;
    auto it = w->props.find(key);
    return it == w->props.end() ? 0 : it->second;
}

LParam removeProp(Hwnd hwnd, uint16_t key) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w)
        return 0;
    auto it = w->props.find(key);
    if (it == w->props.end())
        return 0;
    LParam value = it->second;
    w->props.erase(it);
    return value;
}

bool setWindowText(Hwnd hwnd, const char* text) {
    if (!windowRecord(hwnd))
        return false;
    sendMessage(hwnd, wm::setText, 0, LParam(text ? text : ""));
    return true;
}

// What the default window procedure does with wm::setText.
void storeWindowText(Hwnd hwnd, const char* text) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w)
        return;
    w->text = text ? text : "";
    if (w->topLevel() && w->frame)
        w->frame->setWindowTitle(textFromProgram(w->text.c_str()));
}

int getWindowText(Hwnd hwnd, char* buffer, int size) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) {
        copyText("", buffer, size);
        return 0;
    }
    return copyText(w->text, buffer, size);
}

int getWindowTextLength(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? int(w->text.size()) : 0;
}

} // namespace plat
