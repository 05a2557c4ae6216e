// "打印页面预览": the current page at its real size on a strip of the material's picture.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <functional>
#include <optional>

#include "document/length_spec.h"
#include "layout/page_layout.h"
#include "layout/preview_render.h"
#include "platform/ini_profile.h"

namespace kelvora {

struct PrintSettings;

// The strip: lead-in, page, lead-out, drawn from the composed picture and canvas.
class PreviewStrip : public QFrame {
  Q_OBJECT

 public:
  explicit PreviewStrip(QWidget* parent);
  void SetComposed(const QImage& image) {
    composed_ = image;
    update();
  }
  const QImage& Composed() const { return composed_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage composed_;
};

class PreviewDlg : public QDialog {
  Q_OBJECT

 public:
  // `settings` and `materialPicture` are the document's own, read at every update.
  PreviewDlg(int dpiX, int dpiY, const PrintSettings& settings, const std::string& materialPicture,
             const IniProfile& profile, QWidget* owner);

  // A page to show.
  void OnPreviewUpdate(const PageLayout& page);
  // No page to show (a new or just opened document): the material's picture alone.
  void ClearPage();
  // The picture file read again, the canvas as it is.
  void ReloadPicture();

  // Sound on: the overflow warning beeps through this.
  void SetOverflowWarning(std::function<void()> warn) { warn_ = std::move(warn); }

  // The page shown, as it was received; nothing while only the material is shown.
  const std::optional<PageLayout>& ShownPage() const { return shownPage_; }
  PreviewStrip* Strip() const { return strip_; }
  // The status line: what the page shown does not show as printed (text mode's Chinese).
  QLabel* StatusLine() const { return status_; }
  const QImage& Canvas() const { return canvas_; }
  bool PictureLoaded() const { return pictureLoaded_; }
  int LengthTenths() const { return lengthTenths_; }
  int PreLength() const { return preLength_; }
  int PostLength() const { return postLength_; }

 signals:
  void hiddenByUser();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void PlaceStrip(int lengthTenths, int widthTenths);
  // The room for the strip: the window less its status line.
  int StripAreaHeight() const;
  bool LoadPictureFile(const std::string& path);
  void ComposePreview();

  const PrintSettings& settings_;
  const std::string& materialPicture_;
  int dpiX_, dpiY_;
  int lengthTenths_ = 8;
  int shownLength_ = 0;
  int shownDiameter_;
  LengthAlign align_ = LengthAlign::Auto;
  int preLength_, postLength_;
  std::string picturePath_;
  QImage picture_;
  bool pictureLoaded_ = false;
  QImage canvas_;
  QImage content_;  // the drawn part with white made transparent
  QSize contentSize_{0, 0};
  QSize pageSize_;
  PreviewStrip* strip_;
  QLabel* status_;
  std::function<void()> warn_;
  bool placed_ = false;
  std::optional<PageLayout> shownPage_;
};

// The diamond-shaped warning cursor shown while an overflowing page beeps.
QCursor WarningCursor();

}  // namespace kelvora
