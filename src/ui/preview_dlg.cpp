/*
 * Shows one page on a strip made of the material's picture, with a lead-in before the page and a
 * lead-out after it, sized from tenths and the screen dpi through PreviewPx. OnPreviewUpdate draws
 * the page into canvas_, records the drawn size and the page size, and may move the strip.
 * ComposePreview then lays the canvas over the picture and hands the result to PreviewStrip, which
 * paints it. ClearPage resets the same state to the default length with nothing drawn. settings_
 * and materialPicture_ are held by reference and read at each update, so a changed picture path is
 * loaded the next time the page is updated or cleared.
 */
#include "ui/preview_dlg.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPolygon>

#include "document/print_settings.h"
#include "platform/bmp_file.h"
#include "platform/messages.h"
#include "platform/profile_keys.h"
#include "platform/regular_file.h"
#include "qtplatform/qt_draw_surface.h"

namespace kelvora {
namespace {

// A picture file is read whole; nothing the preview would show needs more than this.
constexpr size_t kMaxPictureBytes = 64u << 20;

}  // namespace

// A 32×32 yellow diamond with a thick stroke and a dot, its hotspot at the centre (16,16); the
// transparent fill leaves the corners outside the diamond see-through.
QCursor WarningCursor() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(255, 210, 0));
  p.drawPolygon(QPolygon({{16, 1}, {31, 16}, {16, 31}, {1, 16}}));
  p.setPen(QPen(Qt::black, 3));
  p.drawLine(16, 8, 16, 19);
  p.drawPoint(16, 24);
  return QCursor(pm, 16, 16);
}

PreviewStrip::PreviewStrip(QWidget* parent) : QFrame(parent) {
  setObjectName("previewStrip");
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  setLineWidth(1);
}

// The frame is painted first, then the composed image at (2,2), inside the 1-pixel box; PlaceStrip
// adds 4 to each size to leave this margin on both sides.
void PreviewStrip::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter(this).drawImage(2, 2, composed_);
}

// canvas_ is a fixed scratch image, PreviewPx(1600) by PreviewPx(130), that every page is drawn
// into. The strip is placed on the first show, once the window has its size, not here.
PreviewDlg::PreviewDlg(int dpiX, int dpiY, const PrintSettings& settings,
                       const std::string& materialPicture, const IniProfile& profile,
                       QWidget* owner)
    : QDialog(owner, Qt::Tool),
      settings_(settings),
      materialPicture_(materialPicture),
      dpiX_(dpiX),
      dpiY_(dpiY),
      shownDiameter_(settings.diameterTenths),
      preLength_(ReadPreLength(profile)),
      postLength_(ReadPostLength(profile)),
      picturePath_(materialPicture) {
  setObjectName("previewWindow");
  setWindowTitle(tr("打印页面预览"));
  setModal(false);
  strip_ = new PreviewStrip(this);
  status_ = new QLabel(this);
  status_->setObjectName("previewStatus");
  status_->setStyleSheet("color: #c00000");
  canvas_ = QImage(PreviewPx(1600, dpiX_), PreviewPx(130, dpiY_), QImage::Format_RGB32);
  canvas_.fill(Qt::white);
  pageSize_ = QSize(PreviewPx(lengthTenths_, dpiX_), PreviewPx(shownDiameter_, dpiY_));
  LoadPictureFile(picturePath_);
  ComposePreview();
}

void PreviewDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // placed_ makes this run only once, so showing the window again after a hide keeps the strip
  // where later resizes and updates left it.
  if (!placed_) {
    placed_ = true;
    PlaceStrip(lengthTenths_, shownDiameter_);
  }
}

int PreviewDlg::StripAreaHeight() const {
  return std::max(0, height() - status_->sizeHint().height());
}

// The strip is lead-in, page and lead-out plus 4 for the frame margin. For example, with a window
// 800 wide, preLength_ 40 and lenPx 500, x = (800-40-500-4)/2 = 128. A page wider than the window
// clamps x to 0.
void PreviewDlg::PlaceStrip(int lengthTenths, int widthTenths) {
  const int lenPx = PreviewPx(lengthTenths, dpiX_);
  const int matH = PreviewPx(widthTenths, dpiY_);
  // The lead-out is left out of the centring.
  const int x = std::max(0, (width() - preLength_ - lenPx - 4) / 2);
  const int y = std::max(0, (StripAreaHeight() - matH - 4) / 2);
  strip_->setGeometry(x, y, preLength_ + lenPx + postLength_ + 4, matH + 4);
  strip_->update();
}

// A resize keeps the strip's size and centres its whole width, lead-out included. The status line
// spans the bottom with 4 pixels of margin on each side.
void PreviewDlg::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  strip_->move(std::max(0, (width() - strip_->width()) / 2),
               std::max(0, (StripAreaHeight() - strip_->height()) / 2));
  const int h = status_->sizeHint().height();
  status_->setGeometry(4, height() - h, std::max(0, width() - 8), h);
}

void PreviewDlg::closeEvent(QCloseEvent* e) {
  // The close box only hides the window; it keeps its page and place.
  e->ignore();
  hide();
  emit hiddenByUser();
}

// The old picture is dropped first, so any failure (an empty path, a failed read, data
// NormalizeBmp rejects, or data Qt cannot decode) leaves pictureLoaded_ false, and ComposePreview
// then draws plain white.
bool PreviewDlg::LoadPictureFile(const std::string& path) {
  pictureLoaded_ = false;
  picture_ = QImage();
  if (path.empty()) return false;
  const std::optional<std::string> file = ReadRegularFile(path, kMaxPictureBytes);
  if (!file) return false;
  const std::optional<std::string> bmp = NormalizeBmp(*file);
  if (!bmp) return false;
  QImage image;
  // The bytes are decoded as BMP whatever the file is named.
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bmp->data()),
                          static_cast<int>(bmp->size()), "BMP")) {
    return false;
  }
  picture_ = image.convertToFormat(QImage::Format_RGB32);
  pictureLoaded_ = true;
  return true;
}

// This reads the file even when the path is unchanged, unlike the path checks in ClearPage and
// OnPreviewUpdate.
void PreviewDlg::ReloadPicture() {
  LoadPictureFile(picturePath_);
  ComposePreview();
}

void PreviewDlg::ClearPage() {
  // As before the first page: the picture of the material now in use, sized for an 8 mm page.
  shownPage_.reset();
  status_->clear();
  align_ = LengthAlign::Auto;
  lengthTenths_ = 8;
  shownLength_ = 0;
  shownDiameter_ = settings_.diameterTenths;
  // Only a changed path is read again; the same path keeps the picture already loaded.
  if (materialPicture_ != picturePath_) {
    picturePath_ = materialPicture_;
    LoadPictureFile(picturePath_);
  }
  canvas_.fill(Qt::white);
  contentSize_ = QSize(0, 0);
  pageSize_ = QSize(PreviewPx(lengthTenths_, dpiX_), PreviewPx(shownDiameter_, dpiY_));
  PlaceStrip(lengthTenths_, shownDiameter_);
  ComposePreview();
}

// lengthMm becomes tenths (25 mm gives 250). The strip is moved here only under a fixed alignment.
// Under Auto the renderer picks the length, and the strip is placed after rendering from
// r.lengthTenths.
void PreviewDlg::OnPreviewUpdate(const PageLayout& page) {
  shownPage_ = page;
  align_ = page.length.align;
  lengthTenths_ = page.length.lengthMm * 10;
  // shownDiameter_ and shownLength_ remember what the strip was last placed for, so a page with
  // the same length and diameter does not move it.
  if (settings_.diameterTenths != shownDiameter_ || lengthTenths_ != shownLength_) {
    shownDiameter_ = settings_.diameterTenths;
    shownLength_ = lengthTenths_;
    if (align_ != LengthAlign::Auto) PlaceStrip(lengthTenths_, shownDiameter_);
  }
  if (materialPicture_ != picturePath_) {
    picturePath_ = materialPicture_;
    LoadPictureFile(picturePath_);
  }

  // The canvas is cleared each time because it is reused at its fixed size for every page.
  canvas_.fill(Qt::white);
  PreviewRender r;
  {
    QPainter painter(&canvas_);
    QtDrawSurface surface(painter);
    r = RenderPreviewPage(surface, page, lengthTenths_, shownDiameter_, dpiX_, dpiY_,
                          settings_.printMode);
    // Where text mode leaves characters out, in red: the printer prints the page without them.
    for (const DrawnBox& b : r.droppedMarks) {
      // The boxes exclude their right and bottom edges, hence the -1: a box from 10,10 to 20,15
      // fills columns 10..19 and rows 10..14.
      painter.fillRect(QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1)),
                       QColor(0xe0, 0, 0));
    }
  }
  status_->setText(page.dropped > 0
                       ? QString::fromUtf8(Format(Msg::PreviewChineseDropped, page.dropped))
                       : QString());
  // contentSize_ is what was drawn and pageSize_ is the page in pixels; ComposePreview clips the
  // first to the second.
  contentSize_ = QSize(r.contentWidth, r.contentHeight);
  pageSize_ = QSize(r.pageWidth, r.pageHeight);
  if (r.automatic) {
    lengthTenths_ = r.lengthTenths;
    shownLength_ = lengthTenths_;
    PlaceStrip(lengthTenths_, shownDiameter_);
  }
  ComposePreview();
  // The warning comes after the strip is composed, and only when a callback has been set.
  if (r.overflow && warn_) warn_();
}

void PreviewDlg::ComposePreview() {
  const QSize page = pageSize_;
  // The strip is lead-in, page and lead-out wide and the page's height, at least 1×1; the picture
  // is stretched over all of it.
  QImage strip(std::max(1, preLength_ + page.width() + postLength_), std::max(1, page.height()),
               QImage::Format_RGB32);
  strip.fill(Qt::white);
  QPainter p(&strip);
  if (pictureLoaded_) p.drawImage(strip.rect(), picture_);
  // The drawn page over the picture, its white letting the picture through.
  const int w = std::min(contentSize_.width(), page.width());
  const int h = std::min(contentSize_.height(), page.height());
  if (w > 0 && h > 0) {
    QImage content = canvas_.copy(0, 0, w, h).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < content.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(content.scanLine(y));
      for (int x = 0; x < content.width(); ++x) {
        // A pure white pixel becomes fully transparent so that only drawn marks cover the picture;
        // near-white pixels stay opaque.
        if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
      }
    }
    // The page starts after the lead-in, at x = preLength_.
    p.drawImage(preLength_, 0, content);
  }
  p.end();
  strip_->SetComposed(strip);
}

}  // namespace kelvora
