#pragma once

#include "reports/report_images.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace hs {

// "Select Graphic Format - Jepeg or Bitmap": one instance for the whole run, so its choice stays ticked.
class TSelGraphicFormat final : public QDialog, public GraphicFormatChooser
{
    Q_OBJECT
public:
    explicit TSelGraphicFormat(QWidget* parent = nullptr);

    // Shows the box modally; OK sets BitmapChosen or JpegChosen, the title bar's close changes nothing.
    void ShowGraphicFormat(CalendarState& state) override;

    QRadioButton* SelJpegFormat;
    QRadioButton* SelBitmapFormat;
    QPushButton* OKToGo;
};

} // namespace hs
