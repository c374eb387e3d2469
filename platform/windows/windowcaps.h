#pragma once
// What the window system lets the program's top-level windows do, asked of the running platform
// each time. On X11 translucency needs a compositor: the _NET_WM_CM_S<screen> selection has an
// owner, as last reported by the server (the program learns of a change as it handles events).
// Native Wayland composites always but lets a program neither move its popups nor change a window's
// opacity.
namespace windowcaps {

// A compositing window system; on X11 whether the manager selection has an owner.
bool HasCompositor();
// Windows may have translucent pixels: a compositor and a screen of more than 8 bits per pixel.
bool PerPixelAlpha();
// A whole window may be made translucent (its opacity), as fading needs.
bool WindowOpacity();
// The program may place its popup windows at screen positions.
bool MovablePopups();

}  // namespace windowcaps
