// The target that precompiles the standard headers for the others
// (ZUNTA_PRECOMPILED_HEADERS) needs a source file of its own; it holds nothing.
