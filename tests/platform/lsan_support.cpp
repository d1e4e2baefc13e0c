// fontconfig keeps a few blocks of its parsed configuration past exit (Qt's font
// database and our font lookup both use it); they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
