/*
 * Answers questions about the machine and the process: screen and style sizes, elapsed
 * milliseconds, and whether this is the only running instance. The size queries start the toolkit
 * first, because screens and styles are asked from it. The clock start, the menu bar height and
 * the lock descriptor are each kept in a function's own static for the rest of the process.
 */
#include "platform/system.h"

#include "platform/eventwait.h"
#include "platform/profile.h"
#include "platform/program.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

namespace {

QRect screenGeometry() {
    initToolkit();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

int styleMetric(QStyle::PixelMetric m) {
    initToolkit();
    return QApplication::style()->pixelMetric(m);
}

// The height of a one-line menu bar, as the toolkit lays one out.
int oneLineMenuBarHeight() {
    initToolkit();
    // Measured on the first call only; a later change of style or font does not alter the answer.
    static int height = [] {
        QMenuBar bar;
        bar.addMenu(QStringLiteral("&File"));
        return bar.sizeHint().height();
    }();
    return height;
}

} // namespace

uint32_t tickCount() {
    using namespace std::chrono;
    // Time counts from the first call, not from process start. The 32-bit result wraps after about
    // 49.7 days, so compare two ticks by their difference.
    static const steady_clock::time_point start = steady_clock::now();
    return uint32_t(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

int getSystemMetrics(SystemMetric which) {
    switch (which) {
    case SystemMetric::CxScreen: return screenGeometry().width();
    case SystemMetric::CyScreen: return screenGeometry().height();
    case SystemMetric::CxFullScreen: {
        // The comma operator makes sure the toolkit is up before the screen is asked for.
        QScreen* screen = (initToolkit(), QGuiApplication::primaryScreen());
        return screen ? screen->availableGeometry().width() : 800;
    }
    case SystemMetric::CyFullScreen: {
        QScreen* screen = (initToolkit(), QGuiApplication::primaryScreen());
        // Leaves room for a title bar: 1040 usable pixels and a 24-pixel title bar give 1016.
        return screen ? screen->availableGeometry().height() - styleMetric(QStyle::PM_TitleBarHeight) : 576;
    }
    case SystemMetric::CxBorder:
    case SystemMetric::CyBorder: return 1;
    case SystemMetric::CyCaption: return styleMetric(QStyle::PM_TitleBarHeight);
    case SystemMetric::CyMenu: return oneLineMenuBarHeight();
    case SystemMetric::CxVScroll:
    case SystemMetric::CyHScroll: return styleMetric(QStyle::PM_ScrollBarExtent);
    case SystemMetric::CxIcon:
    case SystemMetric::CyIcon: return 32;
    }
    return 0;
}

bool claimSingleInstance() {
    static int lockFd = -1;
    // A repeated call must stop here: flock belongs to the open file, so a second open in this
    // process would clash with our own lock.
    if (lockFd >= 0) return true;
    std::string path = std::string(programDirectory()) + "/." + programIdentity().name + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true; // no lock can be taken where nothing can be written: do not refuse to run
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting for the other instance
    // to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFd = fd; // held until the process ends
    return true;
}

// Ends the process without running destructors or atexit handlers.
void fatalExit(int code) { std::_Exit(code); }

} // namespace plat
