#pragma once

#include <QPixmap>

namespace hs {

// The program's small pictures, drawn rather than shipped as files.
QPixmap HearthPicture(int size);
QPixmap CalendarPicture(int size);
// The tall picture on the left of the start wizard.
QPixmap WizardPicture(int width, int height);

} // namespace hs
