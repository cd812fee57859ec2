// Put first on the include path of the game and app libraries: the backends sit in the
// compiler's default folders too, and only src/platform/ may talk to them.
#error "backend header outside src/platform/: ask the platform layer instead"
