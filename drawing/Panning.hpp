#pragma once

// The state of a right-button drag of the view, carried from frame to frame.
class PanState {
public:
    bool panning = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
};

// Once per frame. The view is the square right of the panel.
//
//   right button  cursor strictly in view  effect
//   held          yes                      shift += cursor - last (if panning); last = cursor; panning
//   held          no (or on its border)    nothing: the drag stays frozen at its last position
//   released      any                      panning ends, last = (0, 0)
void UpdatePan(PanState& pan, bool rightHeld, int x, int y, double windowX, double windowY, int& shiftX, int& shiftY);
