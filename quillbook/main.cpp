#include <QApplication>
#include <QIcon>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hearthstead.Quillbook"));
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillbook/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillbook"));
    window.show();
    return app.exec();
}
