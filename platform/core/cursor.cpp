/*
 * Remembers the program's current cursor and shows it as Qt's application-wide override cursor.
 * The arrow is expressed as having no override, and until the toolkit has started only the handle
 * is recorded.
 */
#include "platform/mouse.h"

#include "platform/eventwait.h"

#include <QApplication>
#include <QCursor>

namespace plat {

namespace {

// Cursor handles are the standard shapes, numbered from 1.
HCursor g_current = HCursor(uint16_t(StandardCursor::Arrow) + 1);

// Undoes the 1 that loadCursor adds; a handle matching none of the cases shows as the arrow.
Qt::CursorShape shapeOf(HCursor cursor) {
    switch (StandardCursor(uint16_t(cursor) - 1)) {
    case StandardCursor::Wait: return Qt::WaitCursor;
    case StandardCursor::IBeam: return Qt::IBeamCursor;
    case StandardCursor::Cross: return Qt::CrossCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

HCursor loadCursor(StandardCursor which) { return HCursor(uint16_t(which) + 1); }

HCursor setCursor(HCursor cursor) {
    HCursor old = g_current;
    if (cursor == old) return old;
    g_current = cursor;
    if (!toolkitStarted()) return old;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Qt stacks override cursors. The loop above has emptied the stack, so at most one is in
    // force.
    if (shapeOf(cursor) != Qt::ArrowCursor) QApplication::setOverrideCursor(QCursor(shapeOf(cursor)));
    return old;
}

Point getCursorPos() {
    if (!toolkitStarted()) return Point{};
    QPoint p = QCursor::pos();
    return Point{p.x(), p.y()};
}

} // namespace plat
