#include "platform/typed_reason_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace hs {

namespace {

class TypedReasonFilter final : public QObject
{
public:
    explicit TypedReasonFilter(QComboBox* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // A row chosen in the open drop-down is the user's own pick.
        const QCompleter* completer = box_->lineEdit()->completer();
        if (completer != nullptr && completer->popup() != nullptr && completer->popup()->isVisible())
            return false;
        // The inline completion's suggestion (the selected rest of an entry after what was typed) is not
        // part of the text as typed.
        QLineEdit* edit = box_->lineEdit();
        if (edit->hasSelectedText() && edit->selectionStart() > 0 &&
            edit->selectionStart() + edit->selectedText().size() == edit->text().size())
            edit->setText(edit->text().left(edit->selectionStart()));
        if (auto* dialog = qobject_cast<QDialog*>(box_->window())) {
            for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                    b->click();
                    break;
                }
            }
        }
        return true;
    }

private:
    QComboBox* box_;
};

} // namespace

void KeepTypedReason(QComboBox* box)
{
    QLineEdit* edit = box->lineEdit();
    // The box's own answer to Enter and to leaving the field looks the text up in the list and shows the
    // entry found in its place.
    QObject::disconnect(edit, &QLineEdit::returnPressed, box, nullptr);
    QObject::disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
    edit->installEventFilter(new TypedReasonFilter(box));
}

} // namespace hs
