/*
 * Computes the tray menu's screen rectangle from the cursor, the menu size, the work area and the
 * screen; it is pure geometry with no window calls.
 */
#include "app/MenuPlacement.h"

QRect PlaceTrayMenu(QPoint cursor, QSize menu, const QRect& workArea, const QRect& screen) {
    // Edges as exclusive right/bottom coordinates.
    const int workRight = workArea.x() + workArea.width();
    const int workBottom = workArea.y() + workArea.height();
    int left = cursor.x();
    int top = cursor.y();
    if (top + menu.height() > workBottom) {
        top = menu.height() < workArea.height() ? cursor.y() - menu.height() : screen.y();
    }
    if (left + menu.width() > workRight) {
        left = menu.width() < workArea.width() ? workRight - menu.width() : screen.x();
    }
    // Example: cursor (1000, 1050), menu 200×300, work area 1920×1040 at the origin. 1350 > 1040,
    // so top becomes 750 and left stays 1000, giving an origin of (1006, 744).
    return QRect(QPoint(left + 6, top - 6), menu);
}
