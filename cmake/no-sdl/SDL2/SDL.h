// Found before SDL's own header by every layer below the SDL adapters (cmake/Layers.cmake), so
// that the rules, the drawing and the mixing stay free of SDL: only game/platform may use it.
#error "SDL belongs to game/platform; this layer must not include it"
