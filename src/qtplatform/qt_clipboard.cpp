/*
 * Puts and takes page blocks on the Qt clipboard, in the mode chosen at construction. PutPages
 * stores the block's exact bytes under PAGES_MIME_TYPE together with a plain-text copy. GetPages
 * prefers those bytes and otherwise turns plain text from other programs into GBK. OffersText
 * tells whether either kind is present. Every call first asks SystemClipboard, which gives null
 * outside a GUI application, so all three then fail quietly.
 */
#include "qtplatform/qt_clipboard.h"

#include <QGuiApplication>
#include <QMimeData>

#include "qtplatform/qt_gbk.h"

namespace kelvora {
namespace {

QClipboard* SystemClipboard() {
  // Without a GUI application (the command-line tool) there is no clipboard to open.
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
             ? QGuiApplication::clipboard()
             : nullptr;
}

}  // namespace

bool QtClipboard::PutPages(const std::string& block, const std::string& plainUtf8) {
  QClipboard* cb = SystemClipboard();
  if (cb == nullptr) return false;
  auto* data = new QMimeData;
  data->setData(PAGES_MIME_TYPE, QByteArray(block.data(), static_cast<qsizetype>(block.size())));
  data->setText(QString::fromStdString(plainUtf8));
  cb->setMimeData(data, mode_);  // the clipboard takes ownership
  return true;
}

std::optional<std::string> QtClipboard::GetPages() {
  QClipboard* cb = SystemClipboard();
  if (cb == nullptr) return std::nullopt;
  const QMimeData* data = cb->mimeData(mode_);
  if (data == nullptr) return std::nullopt;
  // The private type is checked first, so a copy made here comes back byte for byte rather than
  // through lossy text.
  if (data->hasFormat(PAGES_MIME_TYPE)) return data->data(PAGES_MIME_TYPE).toStdString();
  if (data->hasText()) return QStringToGbk(data->text());
  return std::nullopt;
}

bool QtClipboard::OffersText() const {
  QClipboard* cb = SystemClipboard();
  if (cb == nullptr) return false;
  const QMimeData* data = cb->mimeData(mode_);
  return data != nullptr && (data->hasFormat(PAGES_MIME_TYPE) || data->hasText());
}

}  // namespace kelvora
