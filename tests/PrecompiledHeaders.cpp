// Compiles nothing of its own: the test binaries share the precompiled header built beside it.
