/*
 * Turns successive cursor positions of a drag into changes of the pan offset.
 */
#include "drawing/Panning.hpp"

void UpdatePan(PanState& pan, bool rightHeld, int x, int y, double windowX, double windowY, int& shiftX, int& shiftY) {
    if (rightHeld) {
        const bool inView = windowX - windowY < x && x < windowX && 0 < y && y < windowY;
        if (!inView) return;
        // The first frame of a drag only records the cursor, so the view does not jump to it.
        if (pan.panning) {
            shiftX += x - pan.lastMouseX;
            shiftY += y - pan.lastMouseY;
        }
        pan.lastMouseX = x;
        pan.lastMouseY = y;
        pan.panning = true;
    } else if (pan.panning) {
        pan = PanState();
    }
}
