// fontconfig keeps a few blocks of its parsed configuration past exit (the font lookup of
// the picture and text tests uses it); they are not ours.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
