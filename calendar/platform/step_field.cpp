/*
 * Turns a QLineEdit into a two-digit field that steps with the arrow keys and the wheel.
 * MakeStepField wraps each caller rule so it stops calling through once the guard's flag is false.
 * It then installs StepValidator, which lets in at most two digits the accepts rule allows, and
 * StepFilter, which steps the value and selects all on focus. Typed values reach the typed rule on
 * each edit and again when editing finishes.
 */
#include "platform/step_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>
#include <QWheelEvent>

namespace hs {

namespace {

class StepValidator final : public QValidator
{
public:
    StepValidator(std::function<bool(int)> accepts, QObject* parent)
        : QValidator(parent), accepts_(std::move(accepts))
    {
    }

    State validate(QString& text, int&) const override
    {
        if (text.isEmpty())
            return Intermediate;
        if (text.size() > 2)
            return Invalid;
        for (const QChar c : text) {
            // isDigit also admits digits of other scripts, which the check against '9' turns away,
            // so only ASCII 0-9 pass.
            if (!c.isDigit() || c.unicode() > '9')
                return Invalid;
        }
        // With no accepts rule, any one or two ASCII digits are acceptable. With a rule that
        // refuses values over 59, "75" is invalid and the keystroke is rejected.
        return !accepts_ || accepts_(text.toInt()) ? Acceptable : Invalid;
    }
    void fixup(QString& text) const override
    {
        if (text.isEmpty())
            text = QStringLiteral("00");
    }

private:
    std::function<bool(int)> accepts_;
};

class StepFilter final : public QObject
{
public:
    StepFilter(QLineEdit* box, StepFieldRules rules) : QObject(box), box_(box), rules_(std::move(rules)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Up && key != Qt::Key_Down)
                return false;
            Step(key == Qt::Key_Up);
            return true;
        }
        case QEvent::Wheel: {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // The wheel steps only a focused box, so scrolling the window over an unfocused box
            // passes through.
            if (delta == 0 || !box_->hasFocus())
                return false;
            Step(delta > 0);
            return true;
        }
        case QEvent::FocusIn:
            // Typing replaces the two digits, as in a spin box.
            QTimer::singleShot(0, box_, [box = box_] { box->selectAll(); });
            return false;
        default:
            return false;
        }
    }

private:
    void Step(bool up)
    {
        Settle();
        if (rules_.step)
            rules_.step(up);
        box_->selectAll();
    }
    // A box left empty or with one digit shows its two digits again before it steps, from the value shown.
    void Settle()
    {
        const QString text = box_->text();
        if (text.size() == 2)
            return;
        // "7" becomes "07" and the typed rule gets 7; an empty box becomes "00" and reports 0.
        box_->setText(QStringLiteral("%1").arg(text.toInt(), 2, 10, QLatin1Char('0')));
        if (rules_.typed)
            rules_.typed(text.toInt());
    }

    QLineEdit* box_;
    StepFieldRules rules_;
};

} // namespace

void MakeStepField(QLineEdit* box, const StepFieldGuard& guard, StepFieldRules rules)
{
    // Every rule goes through the guard, so nothing the box does later reaches a window being destroyed.
    const std::shared_ptr<const bool> alive = guard.alive_;
    if (rules.accepts)
        rules.accepts = [alive, accepts = std::move(rules.accepts)](int value) {
            return !*alive || accepts(value);
        };
    if (rules.step)
        rules.step = [alive, step = std::move(rules.step)](bool up) {
            if (*alive)
                step(up);
        };
    if (rules.typed)
        rules.typed = [alive, typed = std::move(rules.typed)](int value) {
            if (*alive)
                typed(value);
        };
    box->setReadOnly(false);
    box->setMaxLength(2);
    box->setValidator(new StepValidator(rules.accepts, box));
    QObject::connect(box, &QLineEdit::textEdited, box, [box, typed = rules.typed](const QString& text) {
        // An edit that empties the box reports nothing until editing finishes.
        if (typed && !text.isEmpty())
            typed(text.toInt());
    });
    // Leaving the box (or Enter) shows two digits again; an emptied box counts as 00.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, typed = rules.typed] {
        const int value = box->text().toInt();
        if (box->text().size() != 2)
            box->setText(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
        if (typed)
            typed(value);
    });
    // The filter, like the validator, is parented to the box, so it and its copy of the rules live
    // as long as the box does.
    box->installEventFilter(new StepFilter(box, std::move(rules)));
}

} // namespace hs
