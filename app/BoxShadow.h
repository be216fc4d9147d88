#pragma once

class CWndShadow;
class QWidget;

// Gives a message or prompt box its soft grey shadow: size 4, no offset, colour "#9E9D9D". Without
// translucent windows the box simply has none.
void AttachBoxShadow(CWndShadow& shadow, QWidget* box);
