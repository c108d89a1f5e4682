// strakel: the window program.
#include "qt/main_window.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Strakel");
    QApplication::setFont(QFont("Arial"));
    // The area the window may take: the screen without its panels and task bars.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    strakel::qt::MainWindow window(area.width(), area.height());
    // With its title bar the window fits the area, so its status bar is seen; the graphics
    // region follows a smaller window.
    const int titleBar = app.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    window.resize(window.size().boundedTo(area.size() - QSize(0, titleBar)));
    window.move(area.topLeft());
    window.show();
    return app.exec();
}
