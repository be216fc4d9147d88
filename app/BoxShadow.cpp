/*
 * Sets a created shadow's size, offset and colour; a null box or a failed Create leaves it
 * untouched.
 */
#include "app/BoxShadow.h"

#include "app/WndShadow.h"
#include "ui/Control.h"

void AttachBoxShadow(CWndShadow& shadow, QWidget* box) {
    if (!box || !shadow.Create(box)) {
        return;
    }
    shadow.SetSize(4);
    shadow.SetPosition(0, 0);
    uint32_t argb = 0;
    ParseSkinColor("#9E9D9D", argb);
    // The mask keeps the low 24 bits of argb and drops its top byte.
    shadow.SetColor(argb & 0xFFFFFFu);
}
