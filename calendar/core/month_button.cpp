// The month buttons of the main window: a press with the mouse or the keyboard, the focus ring, and the
// button that assistive technology sees.
#include "month_button.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace hs {

namespace {

// A label that acts as a button is announced and pressed as one.
class MonthButtonAccessible final : public QAccessibleWidget
{
public:
    // Assistive technology is told this label is a Button.
    explicit MonthButtonAccessible(TMonthButton* button) : QAccessibleWidget(button, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // With no accessible name set, the label's caption is spoken as the name.
            return name.isEmpty() ? static_cast<const QLabel*>(widget())->text() : name;
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        // The press action is listed first, ahead of the base widget's actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Pressing through assistive technology goes through Click, so it emits the same signal as
        // a mouse press.
        if (action == pressAction())
            static_cast<TMonthButton*>(widget())->Click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* MonthButtonFactory(const QString& className, QObject* object)
{
    // Qt asks each installed factory for every object. Returning null for other classes leaves
    // them to the default interfaces.
    if (className == QLatin1String(TMonthButton::staticMetaObject.className()))
        if (auto* b = qobject_cast<TMonthButton*>(object))
            return new MonthButtonAccessible(b);
    return nullptr;
}

} // namespace

void SetBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

TMonthButton::TMonthButton(int number, QWidget* parent) : QLabel(parent), number_(number)
{
    // The static local runs its initialiser once, so the factory is installed by the first button
    // made and never again.
    static const bool installed = [] {
        QAccessible::installFactory(MonthButtonFactory);
        return true;
    }();
    (void)installed;
    // Two digits with zero padding: number 3 becomes "Mon03".
    setObjectName(QStringLiteral("Mon%1").arg(number, 2, 10, QLatin1Char('0')));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setIndent(3);
    // The button starts out unable to take the focus.
    setFocusPolicy(Qt::NoFocus);
}

void TMonthButton::Click()
{
    emit Clicked(number_);
}

void TMonthButton::mousePressEvent(QMouseEvent* event)
{
    // Only the left button acts, and it acts on press rather than release. Other buttons do
    // nothing.
    if (event->button() == Qt::LeftButton)
        Click();
}

void TMonthButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad flag is masked off, so keypad Enter counts as Enter. Any other modifier passes
    // the key to QLabel.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Click();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TMonthButton::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    // The focus ring is drawn only while the button has the focus.
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    // A 2-pixel Highlight ring inset by one pixel, so the whole line lies inside the label.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace hs
