// The program's pictures, drawn at start-up: splash, about picture, toolbar images, program icon.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "ui/command_ids.h"

namespace kelvora {

QPixmap SplashPicture();  // 390 × 260
QPixmap AboutPicture();   // 145 × 145
// The toolbar image of a command (16 × 15), a null pixmap for none.
QPixmap ToolbarPicture(CommandId id);
QIcon ProgramIcon();

}  // namespace kelvora
