#include <QApplication>
#include <QMainWindow>

#include "holidays/register_holiday_dialogs.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    hs::RegisterHolidayDialogs();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Calendar File="));
    window.show();
    return app.exec();
}
