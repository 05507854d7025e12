// Allocations of system libraries that last as long as the process, kept out of the leak check of
// the SDK's sanitized test programs: fontconfig's configuration, which the font list shares with
// any toolkit in the process, is held in a form the check cannot follow.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
