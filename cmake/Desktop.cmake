# The desktop backend (src/platform/sdl) and the desktop game (apps/sangar) come here.
