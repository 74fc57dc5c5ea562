/*
 * Implements TimeChooser with one TUserClock window kept between calls and rebuilt only when the
 * asking window changes. The one-shot position and title are used up by the next PickTime, and
 * afterwards the picker's own title is put back.
 */
#include "qt_time_chooser.h"

#include "core/user_clock_dialog.h"
#include "text_codec.h"

#include <QApplication>

namespace hs {

QtTimeChooser::QtTimeChooser(CalendarState& state, Prompter& prompter, QWidget* parent)
    : state_(state), prompter_(prompter), parent_(parent)
{}

QtTimeChooser::~QtTimeChooser()
{
    delete clock_.data();
}

std::optional<std::string> QtTimeChooser::PickTime(std::string_view current, std::string_view label)
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = parent_;
    // The picker is parented to whichever window asks, so it stays on top of it.
    if (!clock_ || clock_->parentWidget() != owner) {
        delete clock_.data();
        clock_ = new TUserClock(&state_, prompter_, owner);
    }
    const auto position = nextPosition_;
    nextPosition_.reset();
    const QString ownTitle = clock_->windowTitle();
    if (!nextTitle_.isEmpty())
        clock_->setWindowTitle(nextTitle_);
    nextTitle_.clear();
    // The picker may be destroyed while Pick runs, so its title is restored only while this
    // guarded pointer is still set.
    const QPointer<TUserClock> clock = clock_;
    auto picked = clock_->Pick(std::string(current), ToQt(label), position);
    if (clock)
        clock->setWindowTitle(ownTitle);
    return picked;
}

} // namespace hs
