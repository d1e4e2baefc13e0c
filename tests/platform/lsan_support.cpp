// fontconfig keeps a few blocks of its parsed configuration past exit (Qt's font
// database and our font lookup both use it); they are not ours. Weak, so that another
// support file of this folder may give the suppressions instead.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
