#include "pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPolygonF>

namespace hs {

namespace {

// A transparent picture of the given size in device-independent pixels, with as many real pixels as
// the sharpest screen shows, so it stays sharp on a scaled screen.
QPixmap Canvas(int width, int height)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(width, height) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

// A small picture of a house with a hearth, drawn rather than shipped.
QPixmap HearthPicture(int size)
{
    QPixmap pm = Canvas(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 64.0;
    p.scale(s, s);
    p.setPen(QPen(QColor(90, 40, 20), 2));
    p.setBrush(QColor(200, 70, 40));
    p.drawPolygon(QPolygonF({QPointF(6, 30), QPointF(32, 6), QPointF(58, 30)}));
    p.setBrush(QColor(240, 225, 190));
    p.drawRect(QRectF(12, 30, 40, 28));
    p.setBrush(QColor(120, 60, 30));
    p.drawRect(QRectF(27, 40, 10, 18));
    p.setBrush(QColor(255, 170, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(29, 46, 6, 8));
    return pm;
}

// A small calendar page.
QPixmap CalendarPicture(int size)
{
    QPixmap pm = Canvas(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 64.0;
    p.scale(s, s);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 10, 52, 48));
    p.setBrush(QColor(128, 0, 0));
    p.drawRect(QRectF(6, 10, 52, 10));
    p.setPen(QPen(Qt::gray, 1));
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c) {
            p.setBrush((r + c) % 3 == 0 ? QColor(192, 192, 192) : QColor(Qt::white));
            p.drawRect(QRectF(9 + c * 8, 24 + r * 8, 7, 7));
        }
    }
    return pm;
}

} // namespace hs

namespace hs {

QPixmap WizardPicture(int width, int height)
{
    QPixmap pm = Canvas(width, height);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(128, 0, 0));
    g.setColorAt(1, QColor(40, 30, 90));
    p.fillRect(QRect(0, 0, width, height), g);
    const int size = width - 16;
    p.drawPixmap((width - size) / 2, 24, CalendarPicture(size));
    p.drawPixmap((width - size) / 2, 40 + size, HearthPicture(size));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(11);
    p.setFont(f);
    p.drawText(QRect(0, height - 60, width, 40), Qt::AlignCenter, QStringLiteral("Hearthstead"));
    return pm;
}

} // namespace hs
