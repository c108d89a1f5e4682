// strakel: the window program.
#include "qt/main_window.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Strakel");
    QApplication::setFont(QFont("Arial"));
    QRect screen = QGuiApplication::primaryScreen()
                       ? QGuiApplication::primaryScreen()->geometry()
                       : QRect(0, 0, 1280, 1024);
    strakel::qt::MainWindow window(screen.width(), screen.height());
    window.show();
    return app.exec();
}
