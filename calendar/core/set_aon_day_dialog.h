#pragma once

#include "app_context.h"
#include "edit_day.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hs {

// The dialog that enters or modifies the overnight or day visit of one day.
class TSetAONDay final : public QDialog
{
    Q_OBJECT
public:
    explicit TSetAONDay(AppContext& context, QWidget* parent = nullptr);

    // Fills the dialog from the request and shows it; `place` gives the top left for the dialog's size.
    std::optional<OneDayAnswer> Run(const OneDayRequest& request,
                                    const std::function<QPoint(QSize)>& place = {});

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PickTime(QLineEdit* box);
    void ReasonEdited(const QString& text);
    // The day's record of what happened, under the times; the button opens it.
    void ShowActual();
    void WhatHappenedClick();

    AppContext& ctx_;
    OneDayRequest request_;
    std::string rememberedReason_ = " ";
    bool TimesTouched = false;

    QLabel* ReasonLbl1 = nullptr;
    QComboBox* EditReason = nullptr;
    QLineEdit* StrtTime = nullptr;
    QLineEdit* EndTime = nullptr;
    QCheckBox* ONNoNap = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* whatHappenedBtn_ = nullptr;
    QLabel* actualLbl_ = nullptr;
};

} // namespace hs
