#pragma once

#include "core/file_chooser.h"

#include <QString>

class QWidget;

namespace hs {

// "Client Data Base Files (*.cdb)|*.cdb" -> "Client Data Base Files (*.cdb) (*.cdb)" pairs for QFileDialog.
QString QtFilterOf(const std::string& filter);

class QtFileChooser final : public FileChooser
{
public:
    explicit QtFileChooser(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::filesystem::path> ChooseOpenFile(const FileChoice& choice) override;
    std::optional<std::filesystem::path> ChooseSaveFile(const FileChoice& choice) override;

private:
    std::optional<std::filesystem::path> Run(const FileChoice& choice, bool save);
    QWidget* parent_;
};

} // namespace hs
