// "打印页面预览": the current page at its real size on a strip of the material's picture.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <functional>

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

class CPreviewDlg : public QDialog {
  Q_OBJECT

 public:
  CPreviewDlg(int dpiX, int dpiY, const PrintSettings& settings, const IniProfile& profile,
              QWidget* owner);

  // WM_PREVIEW_UPDATE: a page to show.
  void OnPreviewUpdate(const PageLayout& page);
  // No page to show (a new or just opened document): the material's picture alone.
  void ClearPage();
  // WM_PREVIEW_UPDATE with (0, 1): the picture file again, the canvas as it is.
  void ReloadPicture();

  // Sound on: the overflow warning beeps through this.
  void SetOverflowWarning(std::function<void()> warn) { warn_ = std::move(warn); }

  PreviewStrip* Strip() const { return strip_; }
  const QImage& Canvas() const { return canvas_; }
  bool PictureLoaded() const { return m_bPictureLoaded; }
  int LengthTenths() const { return m_nLengthTenths; }
  int PreLength() const { return m_nPreLength; }
  int PostLength() const { return m_nPostLength; }

 signals:
  void hiddenByUser();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void PlaceStrip(int lengthTenths, int widthTenths);
  bool LoadPictureFile(const std::string& path);
  void ComposePreview();

  const PrintSettings& settings_;
  int m_nDpiX, m_nDpiY;
  int m_nLengthTenths = 8;
  int m_nShownLength = 0;
  int m_nShownDiameter;
  int m_nAlign = 0;
  int m_nPreLength, m_nPostLength;
  std::string m_strPicturePath;
  QImage picture_;
  bool m_bPictureLoaded = false;
  QImage canvas_;
  QImage content_;  // the drawn part with white made transparent
  QSize m_sizeContent{0, 0};
  QSize m_sizePage;
  PreviewStrip* strip_;
  std::function<void()> warn_;
  bool placed_ = false;
};

// The diamond-shaped warning cursor shown while an overflowing page beeps.
QCursor WarningCursor();

}  // namespace kelvora
