// Linked into every fuzz target: fontconfig, reached by any reader that lays out text or
// prepares a shape, keeps a few allocations of its own for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
