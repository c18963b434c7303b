#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Velonmar");
    QMainWindow window;
    window.setWindowTitle("Untitled");
    window.resize(900, 700);
    window.show();
    return application.exec();
}
