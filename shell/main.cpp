#include <QApplication>
#include <QMainWindow>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Files we read and write (ini, DXF, PST, NC) always use a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QMainWindow frame;
    frame.setWindowTitle("Etchelworks");
    frame.resize(1024, 768);
    frame.show();
    return app.exec();
}
