// The menu bar on screen: a native menu bar in the frame of a top-level window, above its
// client area. Before a pop-up opens the owner gets wm::initMenuPopup (sent, so it can grey
// items first), and the items then show what the menu records say. Moving through items
// and closing the menu post wm::menuSelect; choosing an item posts wm::command. The bar
// registers no shortcuts: accelerators are the platform's own (translateAccelerator), and
// Alt with a letter reaches openPopupByMnemonic through the default window procedure.
#include "platform/menus/table.h"

#include "platform/controls/control_base.h"
#include "platform/core/frame.h"
#include "platform/core/window_geometry.h"
#include "platform/core/window_record.h"
#include "platform/menu.h"
#include "platform/menu_testing.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QTimer>

#include <map>
#include <utility>

namespace plat {
namespace {

struct BarView {
    QPointer<QMenuBar> bar;
    std::vector<QPointer<QMenu>> popups;
    std::vector<std::vector<QPointer<QAction>>> actions; // per pop-up, per item (separators too)
    bool open = false; // a pop-up of the bar is open: the menu is in use
};

std::map<Hwnd, BarView>& views() {
    static std::map<Hwnd, BarView> map;
    return map;
}

// Keeps the bar as wide as the frame.
class FollowWidth : public QObject {
public:
    FollowWidth(QMenuBar* bar) : QObject(bar), m_bar(bar) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            m_bar->setGeometry(0, 0, static_cast<QResizeEvent*>(event)->size().width(), m_bar->sizeHint().height());
        }
        return false;
    }

private:
    QMenuBar* m_bar;
};

// Brings the pop-up's items up to date with the menu records.
void refreshPopup(Hwnd hwnd, size_t position) {
    BarView& view = views()[hwnd];
    MenuRecord* bar = menuRecord(getMenu(hwnd));
    MenuRecord* popup = bar && position < bar->items.size() ? menuRecord(bar->items[position].popup) : nullptr;
    if (popup == nullptr || position >= view.actions.size()) {
        return;
    }
    for (size_t i = 0; i < popup->items.size() && i < view.actions[position].size(); ++i) {
        if (QAction* a = view.actions[position][i]) {
            a->setEnabled(!popup->items[i].grayed);
            a->setCheckable(popup->items[i].checked);
            a->setChecked(popup->items[i].checked);
        }
    }
}

// A disabled window's menu does not open (a modal dialog of its own is running, say).
void aboutToShow(Hwnd hwnd, QMenu* menu, HMenu bar, HMenu popup, int position) {
    if (!isWindowEnabled(hwnd)) {
        QTimer::singleShot(0, menu, &QMenu::hide);
        return;
    }
    if (!std::exchange(views()[hwnd].open, true)) {
        sendMessage(hwnd, wm::initMenu, WParam(bar), 0);
    }
    sendMessage(hwnd, wm::initMenuPopup, WParam(popup), LParam(makeLong(uint16_t(position), 0)));
    if (isWindow(hwnd)) {
        refreshPopup(hwnd, size_t(position));
        postMessage(hwnd, wm::menuSelect, 0, LParam(makeLong(uint16_t(mf::popup | mf::highlighted), uint16_t(bar))));
    }
}

// Once no pop-up of the bar is open any more, the menu is closed.
void aboutToHide(Hwnd hwnd) {
    QTimer::singleShot(0, [hwnd] {
        auto it = views().find(hwnd);
        if (it == views().end()) {
            return;
        }
        for (const QPointer<QMenu>& m : it->second.popups) {
            if (m && m->isVisible()) {
                return;
            }
        }
        it->second.open = false;
        postMessage(hwnd, wm::menuSelect, 0, LParam(makeLong(mf::closed, 0)));
    });
}

QAction* addItem(Hwnd hwnd, QMenu* menu, HMenu popup, const MenuItemRecord& item) {
    QAction* action = menu->addAction(displayText(item.text));
    unsigned command = item.command;
    QObject::connect(action, &QAction::hovered, action, [hwnd, popup, command, action] {
        uint16_t flags = uint16_t(mf::highlighted | (action->isEnabled() ? 0 : mf::grayed));
        postMessage(hwnd, wm::menuSelect, command, LParam(makeLong(flags, uint16_t(popup))));
    });
    QObject::connect(action, &QAction::triggered, action, [hwnd, command] {
        if (isWindowEnabled(hwnd)) {
            postMessage(hwnd, wm::command, command, LParam(makeLong(0, 0)));
        }
    });
    return action;
}

void buildBar(Hwnd hwnd, HMenu menu, QWidget* frame) {
    BarView& view = views()[hwnd];
    view.bar = new QMenuBar(frame);
    frame->installEventFilter(new FollowWidth(view.bar));
    MenuRecord* bar = menuRecord(menu);
    for (size_t p = 0; p < bar->items.size(); ++p) {
        HMenu popup = bar->items[p].popup;
        QMenu* qmenu = view.bar->addMenu(displayText(bar->items[p].text));
        view.popups.push_back(qmenu);
        view.actions.emplace_back();
        int position = int(p);
        QObject::connect(qmenu, &QMenu::aboutToShow, qmenu,
                         [hwnd, qmenu, menu, popup, position] { aboutToShow(hwnd, qmenu, menu, popup, position); });
        QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [hwnd] { aboutToHide(hwnd); });
        for (const MenuItemRecord& item : menuRecord(popup)->items) {
            view.actions.back().push_back(item.separator ? qmenu->addSeparator() : addItem(hwnd, qmenu, popup, item));
        }
        refreshPopup(hwnd, p);
    }
    view.bar->setGeometry(0, 0, frame->width(), view.bar->sizeHint().height());
    view.bar->show();
}

// Opens the pop-up at position of the bar, as a click on its title does.
bool showPopup(Hwnd hwnd, int position) {
    auto it = views().find(hwnd);
    if (it == views().end() || !isWindowEnabled(hwnd) || position < 0 || size_t(position) >= it->second.popups.size()) {
        return false;
    }
    QMenu* popup = it->second.popups[size_t(position)];
    it->second.bar->setActiveAction(popup->menuAction());
    return popup->isVisible();
}

} // namespace

void showMenuBar(Hwnd hwnd, HMenu menu) {
    WindowRecord* w = windowRecord(hwnd);
    if (w == nullptr || w->parent != Hwnd::None || !w->frame) {
        return;
    }
    if (auto it = views().find(hwnd); it != views().end()) {
        delete it->second.bar.data();
        views().erase(it);
    }
    if (menu != HMenu::None) {
        buildBar(hwnd, menu, w->frame);
    }
    applyGeometry(*w);
}

int menuBarHeight(Hwnd hwnd) {
    auto it = views().find(hwnd);
    return it == views().end() || !it->second.bar ? 0 : it->second.bar->sizeHint().height();
}

bool openPopupByMnemonic(Hwnd hwnd, char letter) {
    MenuRecord* bar = menuRecord(getMenu(hwnd));
    auto it = views().find(hwnd);
    if (bar == nullptr || it == views().end()) {
        return false;
    }
    for (size_t p = 0; p < bar->items.size() && p < it->second.popups.size(); ++p) {
        if (mnemonicOf(bar->items[p].text) == char(std::tolower(static_cast<unsigned char>(letter)))) {
            return showPopup(hwnd, int(p));
        }
    }
    return false;
}

bool endMenu() {
    bool closed = false;
    for (auto& [hwnd, view] : views()) {
        for (const QPointer<QMenu>& m : view.popups) {
            if (m && m->isVisible()) {
                m->hide();
                closed = true;
            }
        }
    }
    return closed;
}

int shownPopup(Hwnd hwnd) {
    auto it = views().find(hwnd);
    if (it == views().end()) {
        return -1;
    }
    for (size_t p = 0; p < it->second.popups.size(); ++p) {
        if (it->second.popups[p] && it->second.popups[p]->isVisible()) {
            return int(p);
        }
    }
    return -1;
}

namespace harness {

bool openPopup(Hwnd hwnd, int position) { return showPopup(hwnd, position); }

int openPopupPosition(Hwnd hwnd) { return shownPopup(hwnd); }

// The action of command in the open pop-up, or nullptr.
static QAction* openAction(Hwnd hwnd, unsigned command) {
    int position = openPopupPosition(hwnd);
    MenuRecord* bar = menuRecord(getMenu(hwnd));
    if (position < 0 || bar == nullptr) {
        return nullptr;
    }
    MenuRecord* popup = menuRecord(bar->items[size_t(position)].popup);
    const auto& actions = views()[hwnd].actions[size_t(position)];
    for (size_t i = 0; i < popup->items.size() && i < actions.size(); ++i) {
        if (!popup->items[i].separator && popup->items[i].command == command) {
            return actions[i];
        }
    }
    return nullptr;
}

bool hoverMenuItem(Hwnd hwnd, unsigned command) {
    QAction* a = openAction(hwnd, command);
    if (a == nullptr) {
        return false;
    }
    views()[hwnd].popups[size_t(openPopupPosition(hwnd))]->setActiveAction(a);
    return true;
}

bool chooseMenuItem(Hwnd hwnd, unsigned command) {
    QAction* a = openAction(hwnd, command);
    if (a == nullptr || !a->isEnabled()) {
        return false;
    }
    a->trigger();
    endMenu();
    return true;
}

} // namespace harness
} // namespace plat
