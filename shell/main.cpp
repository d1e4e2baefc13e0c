#include "shell/etchel_app.h"

// The program's application object; the fonts and the text renderer that the other
// static objects of the program stand for are made on first use, after it.
CEtchelApp theApp;

int main(int argc, char** argv)
{
    theApp.m_arguments.assign(argv, argv + argc);
    return AfxWinMain(argc, argv);
}
