// Compiled into every test program. fontconfig (used by Qt's font database and by our
// font lookup) keeps a few blocks of its parsed configuration past exit, and D-Bus (which
// Qt's X11 platform opens) a connection buffer; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
