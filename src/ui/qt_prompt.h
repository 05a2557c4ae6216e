// The prompt as the window shows it: message boxes with the exact caption, icon, buttons and
// default button, and the file choosers with their filters, default extension, initial name and
// overwrite question.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/prompt.h"

namespace kelvora {

class QtPrompt : public Prompt {
 public:
  explicit QtPrompt(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }

  MsgAnswer Message(const MessageRequest& request) override;
  std::optional<std::string> ChooseFile(const FileRequest& request) override;

 private:
  QWidget* owner_;
};

// "标签文件(*.lab)|*.lab|所有文件(*.*)|*.*|" as a Qt name filter list.
QString QtNameFilters(const std::string& filter);

}  // namespace kelvora
