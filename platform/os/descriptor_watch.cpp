/*
 * Watches file descriptors from the Qt event loop and reports readiness through a callback. Each
 * watch owns a read and a write notifier, and g_watches keeps it alive under an id until it is
 * unwatched. Changing what is watched only switches the notifiers on or off. The descriptor stays
 * the caller's: nothing here closes it.
 */
#include "platform/descriptor_watch.h"

#include "platform/eventwait.h"

#include <QSocketNotifier>

#include <map>
#include <memory>

namespace plat {

namespace {

struct Watch {
    std::unique_ptr<QSocketNotifier> readNotifier;
    std::unique_ptr<QSocketNotifier> writeNotifier;
    std::function<void(bool, bool)> onReady;
    int fd = -1;
};

std::map<WatchId, std::shared_ptr<Watch>> g_watches;
WatchId g_nextId = 1;

// Each direction is tested as a bit, so a value holding both bits enables both notifiers and one
// holding neither pauses the watch.
void enableFor(Watch& w, WatchFor what) {
    w.readNotifier->setEnabled((unsigned(what) & unsigned(WatchFor::Read)) != 0);
    w.writeNotifier->setEnabled((unsigned(what) & unsigned(WatchFor::Write)) != 0);
}

} // namespace

WatchId watchDescriptor(int fd, WatchFor what, std::function<void(bool, bool)> onReady) {
    initToolkit();
    const WatchId id = g_nextId++;
    auto w = std::make_shared<Watch>();
    w->fd = fd;
    w->onReady = std::move(onReady);
    w->readNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    w->writeNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    // The callback may unwatch (and so delete) this watch: hold it while it runs.
    std::weak_ptr<Watch> weak = w;
    QObject::connect(w->readNotifier.get(), &QSocketNotifier::activated, [weak] {
        if (auto self = weak.lock()) self->onReady(true, false);
    });
    QObject::connect(w->writeNotifier.get(), &QSocketNotifier::activated, [weak] {
        if (auto self = weak.lock()) self->onReady(false, true);
    });
    enableFor(*w, what);
    g_watches[id] = std::move(w);
    return id;
}

void setWatchFor(WatchId id, WatchFor what) {
    auto it = g_watches.find(id);
    if (it != g_watches.end()) enableFor(*it->second, what);
}

void unwatchDescriptor(WatchId id) {
    auto it = g_watches.find(id);
    if (it == g_watches.end()) return;
    // Takes the watch out of the map but keeps it alive to the end of this function.
    std::shared_ptr<Watch> keep = std::move(it->second);
    g_watches.erase(it);
    keep->readNotifier->setEnabled(false);
    keep->writeNotifier->setEnabled(false);
    // Notifiers are deleted later, outside any of their own signals.
    keep->readNotifier.release()->deleteLater();
    // release() gives up ownership, so the Watch destructor does not delete the notifier a second
    // time.
    keep->writeNotifier.release()->deleteLater();
}

} // namespace plat
