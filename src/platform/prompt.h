// What the core asks the user and tells the user: message boxes and file choosers. The window
// implements it with real dialogs, the command-line tool on the terminal, tests with a script.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/messages.h"

namespace kelvora {

enum class MsgIcon { None, Information, Warning, Question, Error };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Texts are UTF-8, exactly as shown.
struct MessageRequest {
  MessageRequest() = default;
  MessageRequest(std::string text, std::string caption, MsgIcon icon, MsgButtons buttons,
                 MsgAnswer defaultButton)
      : text(std::move(text)),
        caption(std::move(caption)),
        icon(icon),
        buttons(buttons),
        defaultButton(defaultButton) {}

  std::string text;
  std::string caption;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  MsgAnswer defaultButton = MsgAnswer::Ok;
  // The words of the Yes and No buttons where "是" and "否" would not say what they do; empty for
  // the usual ones. The answer is Yes or No all the same.
  std::string yesText;
  std::string noText;
};

struct FileRequest {
  bool save = false;             // file-save chooser, else file-open
  std::string filter;            // "标签文件(*.lab)|*.lab|所有文件(*.*)|*.*|"
  std::string defaultExt;        // added to a name typed without extension; "" for none
  std::string initialName;       // pre-filled file name
  bool overwritePrompt = false;  // save: ask before replacing an existing file
  bool mustExist = false;        // open: only existing files
  bool hideReadOnly = true;
  std::string folder;  // where the chooser starts; "" for its own choice
};

class Prompt {
 public:
  virtual ~Prompt() = default;
  virtual MsgAnswer Message(const MessageRequest& request) = 0;
  // The chosen path (native, UTF-8), or nothing when cancelled.
  virtual std::optional<std::string> ChooseFile(const FileRequest& request) = 0;

  // The forms used everywhere: caption "提示信息".
  void Warn(const std::string& text) {
    Message({text, Text(Msg::CaptionInfo), MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok});
  }
  void Inform(const std::string& text) {
    Message({text, Text(Msg::CaptionInfo), MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok});
  }
  MsgAnswer AskYesNo(const std::string& text) {
    return Message(
        {text, Text(Msg::CaptionInfo), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes});
  }
  MsgAnswer AskYesNoCancel(const std::string& text) {
    return Message(
        {text, Text(Msg::CaptionInfo), MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Yes});
  }
};

}  // namespace kelvora
