/*
 * Records what the program shows as a PNG and a text file, and arms the timers that do so unasked.
 * writeSnapshot() walks the platform's windows recursively for the text, adds the Qt windows that
 * have no handle, then grabs the visible top-level widgets into one picture. Functions registered
 * for a class sit in a shared map and add their lines during the walk. The timers hang on qApp and
 * fire from its event loop, so the application object must exist before they are armed.
 */
#include "platform/snapshot.h"

#include "platform/core/text_codec.h"
#include "platform/core/window_record.h"
#include "platform/menus/table.h"
#include "platform/program.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace plat {

namespace {

std::map<std::string, SnapshotDetail>& details() {
    // Created on first use, so a registration made during static initialisation finds the map
    // ready. Class names are matched with their letter case.
    static std::map<std::string, SnapshotDetail> map;
    return map;
}

std::string className(Hwnd hwnd) {
    char name[64];
    getClassName(hwnd, name, sizeof name);
    return name;
}

void dumpWindow(Hwnd hwnd, int depth, std::string& out) {
    Rect r = getWindowRect(hwnd);
    char text[256];
    getWindowText(hwnd, text, sizeof text);
    std::string cls = className(hwnd);
    char line[512];
    std::string shown = textFromProgram(text).toStdString();
    // The width argument pads an empty string, so depth 2 indents by 4 spaces. An overlong line is
    // cut to fit the buffer, but the state words are appended afterwards and survive.
    std::snprintf(line, sizeof line, "%*s%s id=%u text=\"%s\" x=%d y=%d w=%d h=%d", depth * 2, "", cls.c_str(),
                  getDlgCtrlId(hwnd), shown.c_str(), r.left, r.top, r.width(), r.height());
    out += line;
    out += isWindowVisible(hwnd) ? " visible" : " hidden";
    out += isWindowEnabled(hwnd) ? " enabled" : " disabled";
    if (getFocus() == hwnd) out += " focused";
    out += '\n';
    if (getParent(hwnd) == Hwnd::None) { // where the client area lies in the window, for clicks from outside
        // A window at (100, 50) whose client area starts at screen point (104, 74) gives x=4 y=24.
        const Point origin = clientToScreen(hwnd, Point{0, 0});
        const Rect client = getClientRect(hwnd);
        std::snprintf(line, sizeof line, "%*sclient x=%d y=%d w=%d h=%d\n", depth * 2 + 2, "", origin.x - r.left,
                      origin.y - r.top, client.right, client.bottom);
        out += line;
    }
    dumpMenuBar(hwnd, depth + 1, out);
    // Runs before the children are visited, so a class's extra lines stay directly under its own
    // window.
    if (auto it = details().find(cls); it != details().end()) it->second(hwnd, out);
    for (Hwnd c = getFirstChild(hwnd); c != Hwnd::None; c = getNextSibling(c)) dumpWindow(c, depth + 1, out);
}

// Desktop windows that are not the platform's (a message box) still show in the dump.
void dumpForeignWindows(std::string& out) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Windows with a handle were already written by dumpWindow().
        if (!w->isVisible() || hwndOfWidget(w) != Hwnd::None) continue;
        QRect g = w->geometry();
        out += std::string(w->metaObject()->className()) + " text=\"" + w->windowTitle().toStdString() +
            "\" x=" + std::to_string(g.x()) + " y=" + std::to_string(g.y()) + " w=" + std::to_string(g.width()) +
            " h=" + std::to_string(g.height()) + " visible\n";
    }
}

std::vector<QWidget*> visibleTopLevels() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) out.push_back(w);
    return out;
}

constexpr int kCaptionHeight = 24;

// A window as the desktop shows it: a caption with icon and title above its contents
// (the offscreen desktop draws no frames of its own), in the screen's device pixels.
QImage pictureOf(QWidget* window) {
    QImage contents = window->grab().toImage();
    const double ratio = contents.devicePixelRatio();
    // The caption height is in logical units: at a ratio of 2 it takes 48 device pixels. Rounding
    // up keeps a fractional ratio from cutting off the last row of the contents.
    QImage framed(contents.width(), contents.height() + int(std::ceil(kCaptionHeight * ratio)), QImage::Format_RGB32);
    // Set before the painter is made, so that all drawing below uses logical coordinates.
    framed.setDevicePixelRatio(ratio);
    framed.fill(QColor(0, 0, 128));
    QPainter painter(&framed);
    int textLeft = 6;
    if (!window->windowIcon().isNull()) {
        painter.drawPixmap(4, 2, window->windowIcon().pixmap(20, 20));
        textLeft = 28;
    }
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(textLeft, 0, framed.width() - textLeft, kCaptionHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     window->windowTitle());
    painter.drawImage(0, kCaptionHeight, contents);
    painter.end();
    // Back to 1 so that composeWindows() copies pixel for pixel; with a ratio of 2 left in place
    // the picture would be drawn at half size.
    framed.setDevicePixelRatio(1);
    return framed;
}

// Every visible top-level window side by side on one picture.
QImage composeWindows() {
    std::vector<QImage> shots;
    int width = 0, height = 0;
    for (QWidget* w : visibleTopLevels()) {
        shots.push_back(pictureOf(w));
        // The same 8-pixel gap is used when drawing: shots 200 and 100 wide make a picture of 316,
        // the second starting at x = 208.
        width += shots.back().width() + 8;
        height = std::max(height, shots.back().height());
    }
    // With no visible window the picture is still 1 by 1, since a QImage without size is null and
    // cannot be saved.
    QImage all(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    all.fill(Qt::darkGray);
    QPainter painter(&all);
    int x = 0;
    for (const QImage& shot : shots) {
        painter.drawImage(x, 0, shot);
        x += shot.width() + 8;
    }
    return all;
}

// "shot.png" gives "shot.txt"; a name without that exact ending just gains ".txt".
std::string textPathFor(const std::string& png) {
    std::string base = png;
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
    return base + ".txt";
}

int envMs(const char* name) {
    const char* value = programEnvironment(name);
    if (!value) return -1;
    char* end = nullptr;
    long ms = std::strtol(value, &end, 10);
    // Trailing characters spoil the whole value, so "500ms" gives -1, as do a negative number, one
    // from 86400000 up and an unset variable.
    return (*end == '\0' && ms >= 0 && ms < 86400000) ? int(ms) : -1;
}

// A snapshot that a reader outside never sees half written: both files are written beside
// the target and renamed over it.
void replaceSnapshot(const std::string& target) {
    // The ending stays ".png" so that textPathFor() can replace it: for "shot.png" the parts are
    // "shot.png.part.png" and "shot.png.part.txt".
    const std::string part = target + ".part.png";
    if (!writeSnapshot(part.c_str())) {
        std::fprintf(stderr, "%s: cannot write the snapshot %s\n", programIdentity().name, target.c_str());
        return;
    }
    // The text is renamed first, so once the new picture appears its text is already in place.
    std::rename(textPathFor(part).c_str(), textPathFor(target).c_str());
    std::rename(part.c_str(), target.c_str());
}

} // namespace

bool writeSnapshot(const char* pngPath) {
    if (!pngPath || !*pngPath) return false;
    std::string tree;
    for (Hwnd h = getFirstTopLevel(); h != Hwnd::None; h = getNextSibling(h)) dumpWindow(h, 0, tree);
    dumpForeignWindows(tree);
    // A failed picture does not stop the text from being written; the result reports both.
    bool pictureOk = composeWindows().save(QString::fromLocal8Bit(pngPath), "PNG");
    FILE* f = std::fopen(textPathFor(pngPath).c_str(), "w");
    if (!f) return false;
    bool textOk = std::fwrite(tree.data(), 1, tree.size(), f) == tree.size();
    // fclose() stands first so that it runs even after a short write, and its result counts
    // because buffered data may fail only then.
    textOk = std::fclose(f) == 0 && textOk;
    return pictureOk && textOk;
}

void setSnapshotDetail(const char* className, SnapshotDetail detail) {
    // Registering a class again replaces its earlier function.
    if (className) details()[className] = detail;
}

void armTimersFromEnvironment() {
    if (const char* path = programEnvironment("SNAPSHOT")) {
        std::string target = path;
        // A missing or unusable delay becomes 0, which takes the snapshot as soon as the event
        // loop runs.
        int after = std::max(envMs("SNAPSHOT_AFTER_MS"), 0);
        QTimer::singleShot(after, Qt::PreciseTimer, qApp, [target] {
            if (!writeSnapshot(target.c_str()))
                std::fprintf(stderr, "%s: cannot write the snapshot %s\n", programIdentity().name, target.c_str());
        });
        // The period counts from this call, not from the first snapshot: with a delay of 500 and a
        // period of 200, repeats come at 200 and 400 already. A period of 0 arms nothing.
        if (int every = envMs("SNAPSHOT_EVERY_MS"); every > 0) {
            auto* timer = new QTimer(qApp);
            QObject::connect(timer, &QTimer::timeout, [target] { replaceSnapshot(target); });
            timer->start(every);
        }
    }
    // Works without SNAPSHOT as well, and 0 is a valid delay here, so only -1 means no quit.
    if (int quitAfter = envMs("QUIT_AFTER_MS"); quitAfter >= 0)
        QTimer::singleShot(quitAfter, Qt::PreciseTimer, qApp, [] { postQuitMessage(0); });
}

} // namespace plat
