// The physics module: see Physics2D.hpp.
