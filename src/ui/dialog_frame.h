// The frame of the program's dialogs and message boxes: a title and a close button, no minimise
// or maximise button, whatever a window manager would give a window by default.
#pragma once

#include <QWidget>

namespace kelvora {

inline void UseDialogFrame(QWidget& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
}

}  // namespace kelvora
