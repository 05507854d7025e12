// Sanitizer defaults for the importers' fuzz targets (ASAN_OPTIONS still overrides them).
//
// The importers allocate per line and per record, and the libraries beneath them (dxflib,
// Clipper) do too. With the default quarantine of 256 MB every freed block waits there and
// nearly every new one lands on a page never touched before, so page faults took most of the
// run. A 16 MB quarantine still holds the tens of thousands of blocks freed last, which is
// where a use after free within one input shows up.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
