#pragma once

#include "core/calendar_state.h"
#include "reports/report_images.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

// The graphic format box answered at once with bitmap or JPEG; counts how often it was asked.
struct ScriptedFormats final : hs::GraphicFormatChooser
{
    bool bitmap = true;
    int shown = 0;
    void ShowGraphicFormat(hs::CalendarState& s) override
    {
        ++shown;
        s.BitmapChosen = bitmap;
        s.JpegChosen = !bitmap;
    }
};

// Saves a picture of a window as NAME.png when HS_GRAB_DIR names a folder (for looking at the windows).
inline void Grab(QWidget* w, const char* name)
{
    const QByteArray dir = qgetenv("HS_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}
