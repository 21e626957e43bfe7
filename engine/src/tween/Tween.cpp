// Tweens: see Tween.hpp.
