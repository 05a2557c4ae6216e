/*
 * Puts the platform prompt requests on screen with Qt. Message turns the request's icon, button
 * set and default answer into their QMessageBox forms through the three switch helpers, relabels
 * Yes and No when the request gives texts, and maps the button that closed the box back to an
 * answer. ChooseFile builds a QFileDialog from the request, turning the pipe-separated filter into
 * Qt's form with QtNameFilters, and returns the chosen path in local file encoding, or nothing
 * when the chooser is cancelled.
 */
#include "ui/qt_prompt.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "ui/dialog_frame.h"

namespace kelvora {
namespace {

// Used only for the default button: any answer other than Yes, No and Cancel selects the Ok
// button.
QMessageBox::StandardButton ButtonOf(MsgAnswer a) {
  switch (a) {
    case MsgAnswer::Yes:
      return QMessageBox::Yes;
    case MsgAnswer::No:
      return QMessageBox::No;
    case MsgAnswer::Cancel:
      return QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

// A button set other than the three named ones gets a lone Ok button.
QMessageBox::StandardButtons ButtonsOf(MsgButtons b) {
  switch (b) {
    case MsgButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

// Error is shown with Qt's Critical icon; any other value shows no icon.
QMessageBox::Icon IconOf(MsgIcon i) {
  switch (i) {
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Error:
      return QMessageBox::Critical;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

MsgAnswer QtPrompt::Message(const MessageRequest& r) {
  QMessageBox box(IconOf(r.icon), QString::fromStdString(r.caption), QString::fromStdString(r.text),
                  ButtonsOf(r.buttons), owner_);
  UseDialogFrame(box);
  box.setDefaultButton(ButtonOf(r.defaultButton));
  // button() is null when the set has no such button, so a yesText or noText given with OkCancel
  // or Ok is ignored.
  if (!r.yesText.empty() && box.button(QMessageBox::Yes) != nullptr) {
    box.button(QMessageBox::Yes)->setText(QString::fromStdString(r.yesText));
  }
  if (!r.noText.empty() && box.button(QMessageBox::No) != nullptr) {
    box.button(QMessageBox::No)->setText(QString::fromStdString(r.noText));
  }
  // Closing the box counts as its cancelling button, or as its only button.
  box.setEscapeButton(r.buttons == MsgButtons::YesNo ? QMessageBox::No
                      : r.buttons == MsgButtons::Ok  ? QMessageBox::Ok
                                                     : QMessageBox::Cancel);
  // exec() returns the standard button that closed the box; anything that is not Yes, No or Cancel
  // answers Ok.
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Cancel:
      return MsgAnswer::Cancel;
    default:
      return MsgAnswer::Ok;
  }
}

// The filter alternates name and pattern, split on '|'. For "Labels(*.a;*.b)|*.a;*.b|All|*.*|" the
// pairs give "Labels(*.a *.b)" and "All (*.*)", joined as "Labels(*.a *.b);;All (*.*)".
QString QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  // Stepping by two with i + 1 < size takes whole pairs only, so the empty piece after a trailing
  // '|' is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i];
    const QString pattern = parts[i + 1];
    // A pair with no name is dropped, its pattern with it.
    if (name.isEmpty()) continue;
    // Qt reads the patterns from the last parentheses of the name, separated by blanks where
    // the filter separates them by semicolons.
    const QString patterns = QString(pattern).replace(';', ' ');
    const QString written = "(" + pattern + ")";
    // QString::replace changes name in place, which is why name is a copy and not const; a name
    // that does not already show its pattern gets the patterns appended.
    filters << (name.contains(written) ? name.replace(written, "(" + patterns + ")")
                                       : name + " (" + patterns + ")");
  }
  return filters.join(";;");
}

std::optional<std::string> QtPrompt::ChooseFile(const FileRequest& r) {
  QFileDialog dialog(owner_);
  dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(QtNameFilters(r.filter));
  if (!r.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(r.defaultExt));
  // decodeName turns the stored path bytes back into a QString with the local file-name encoding,
  // the inverse of the encodeName used on the result.
  if (!r.folder.empty()) dialog.setDirectory(QFile::decodeName(r.folder.c_str()));
  if (!r.initialName.empty()) dialog.selectFile(QFile::decodeName(r.initialName.c_str()));
  QFileDialog::Options options;
  if (!r.overwritePrompt) options |= QFileDialog::DontConfirmOverwrite;
  // Qt's choosers have no read-only check box, so there is nothing to hide.
  dialog.setOptions(options);
  // An accepted chooser with no selected file is treated the same as a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // A path is the system's bytes, as the table import dialog takes them.
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

}  // namespace kelvora
