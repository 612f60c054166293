#include "platform/eventwait.h"

#include "platform/controls/control_base.h"
#include "platform/core/input.h"
#include "platform/program.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

int g_argc = 0;
char* g_argvStorage[] = {nullptr, nullptr};
bool g_dataMoved = false; // a port moved data since the last wait

// The toolkit notes on standard error that it picks a runtime directory when the desktop
// gave none; it is given one of the program's own.
void provideRuntimeDirectory() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QByteArray dir = QByteArray("/tmp/") + programIdentity().name + "-runtime-" + QByteArray::number(getuid());
    mkdir(dir.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", dir);
}

} // namespace

// The application object lives until the process ends: destroying it among the static
// destructors, after windows and timers of ours, would crash the exit.
void initToolkit(int& argc, char** argv) {
    if (QCoreApplication::instance()) return;
    // The plain poll() dispatcher: an empty peek that waits costs a third less than with glib's.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    // The toolkit keeps the count it was given for its whole life and shortens it (and the
    // vector) by the options it takes; the caller learns the count that is left.
    provideRuntimeDirectory();
    g_argc = argc;
    new QApplication(g_argc, argv);
    argc = g_argc;
    QApplication::setQuitOnLastWindowClosed(false);
    installInputFilter();
    registerControlClasses();
}

void initToolkit() {
    static std::string name = programIdentity().name;
    g_argvStorage[0] = name.data();
    int argc = 1;
    initToolkit(argc, g_argvStorage);
}

void initHeadlessToolkit() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    initToolkit();
}

bool toolkitStarted() { return QCoreApplication::instance() != nullptr; }

void processToolkitEvents(int maxWaitMs) {
    initToolkit();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Without waiting: handle what is there. When something was handled we are done.
    if (dispatcher->processEvents(QEventLoop::AllEvents)) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitForToolkitEvents(maxWaitMs);
}

void waitForToolkitEvents(int maxWaitMs) {
    if (maxWaitMs <= 0) return;
    initToolkit();
    if (g_dataMoved) { // the caller has data to handle: no sleeping before it does
        g_dataMoved = false;
        return;
    }
    // Sleep in the dispatcher until an event, a descriptor or the guard timer wakes it.
    static QTimer* guard = [] {
        auto* t = new QTimer;
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        return t;
    }();
    guard->start(maxWaitMs);
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    guard->stop();
    g_dataMoved = false; // whatever came in during the wait ended it
}

void noteDataMoved() { g_dataMoved = true; }

void wakeToolkitWait() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

} // namespace plat
