#include "ui/preview_dlg.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPolygon>

#include "document/material_picture.h"
#include "document/print_settings.h"
#include "platform/bmp_file.h"
#include "platform/profile_keys.h"
#include "platform/regular_file.h"
#include "qtplatform/qt_draw_surface.h"

namespace kelvora {
namespace {

// A picture file is read whole; nothing the preview would show needs more than this.
constexpr size_t kMaxPictureBytes = 64u << 20;

}  // namespace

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
  setObjectName("IDC_PREVIEW_STRIP");
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  setLineWidth(1);
}

void PreviewStrip::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter(this).drawImage(2, 2, composed_);
}

CPreviewDlg::CPreviewDlg(int dpiX, int dpiY, const PrintSettings& settings,
                         const IniProfile& profile, QWidget* owner)
    : QDialog(owner, Qt::Tool),
      settings_(settings),
      m_nDpiX(dpiX),
      m_nDpiY(dpiY),
      m_nShownDiameter(settings.m_nDiameterTenths),
      m_nPreLength(ReadPreLength(profile)),
      m_nPostLength(ReadPostLength(profile)),
      m_strPicturePath(g_strMaterialPicture) {
  setObjectName("previewWindow");
  setWindowTitle(QString::fromUtf8("打印页面预览"));
  setModal(false);
  strip_ = new PreviewStrip(this);
  canvas_ = QImage(PreviewPx(1600, m_nDpiX), PreviewPx(130, m_nDpiY), QImage::Format_RGB32);
  canvas_.fill(Qt::white);
  m_sizePage = QSize(PreviewPx(m_nLengthTenths, m_nDpiX), PreviewPx(m_nShownDiameter, m_nDpiY));
  LoadPictureFile(m_strPicturePath);
  ComposePreview();
}

void CPreviewDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!placed_) {
    placed_ = true;
    PlaceStrip(m_nLengthTenths, m_nShownDiameter);
  }
}

void CPreviewDlg::PlaceStrip(int lengthTenths, int widthTenths) {
  const int lenPx = PreviewPx(lengthTenths, m_nDpiX);
  const int matH = PreviewPx(widthTenths, m_nDpiY);
  // The lead-out is left out of the centring.
  const int x = std::max(0, (width() - m_nPreLength - lenPx - 4) / 2);
  const int y = std::max(0, (height() - matH - 4) / 2);
  strip_->setGeometry(x, y, m_nPreLength + lenPx + m_nPostLength + 4, matH + 4);
  strip_->update();
}

void CPreviewDlg::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  strip_->move(std::max(0, (width() - strip_->width()) / 2),
               std::max(0, (height() - strip_->height()) / 2));
}

void CPreviewDlg::closeEvent(QCloseEvent* e) {
  // The close box only hides the window; it keeps its page and place.
  e->ignore();
  hide();
  emit hiddenByUser();
}

bool CPreviewDlg::LoadPictureFile(const std::string& path) {
  m_bPictureLoaded = false;
  picture_ = QImage();
  if (path.empty()) return false;
  const std::optional<std::string> file = ReadRegularFile(path, kMaxPictureBytes);
  if (!file) return false;
  const std::optional<std::string> bmp = NormalizeBmp(*file);
  if (!bmp) return false;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bmp->data()),
                          static_cast<int>(bmp->size()), "BMP")) {
    return false;
  }
  picture_ = image.convertToFormat(QImage::Format_RGB32);
  m_bPictureLoaded = true;
  return true;
}

void CPreviewDlg::ReloadPicture() {
  LoadPictureFile(m_strPicturePath);
  ComposePreview();
}

void CPreviewDlg::ClearPage() {
  // As before the first page: the picture of the material now in use, sized for an 8 mm page.
  m_nAlign = 0;
  m_nLengthTenths = 8;
  m_nShownLength = 0;
  m_nShownDiameter = settings_.m_nDiameterTenths;
  if (g_strMaterialPicture != m_strPicturePath) {
    m_strPicturePath = g_strMaterialPicture;
    LoadPictureFile(m_strPicturePath);
  }
  canvas_.fill(Qt::white);
  m_sizeContent = QSize(0, 0);
  m_sizePage = QSize(PreviewPx(m_nLengthTenths, m_nDpiX), PreviewPx(m_nShownDiameter, m_nDpiY));
  PlaceStrip(m_nLengthTenths, m_nShownDiameter);
  ComposePreview();
}

void CPreviewDlg::OnPreviewUpdate(const PageLayout& page) {
  m_nAlign = page.m_length.m_nAlign;
  m_nLengthTenths = page.m_length.m_nLengthMm * 10;
  if (settings_.m_nDiameterTenths != m_nShownDiameter || m_nLengthTenths != m_nShownLength) {
    m_nShownDiameter = settings_.m_nDiameterTenths;
    m_nShownLength = m_nLengthTenths;
    if (m_nAlign != 0) PlaceStrip(m_nLengthTenths, m_nShownDiameter);
  }
  if (g_strMaterialPicture != m_strPicturePath) {
    m_strPicturePath = g_strMaterialPicture;
    LoadPictureFile(m_strPicturePath);
  }

  canvas_.fill(Qt::white);
  PreviewRender r;
  {
    QPainter painter(&canvas_);
    QtDrawSurface surface(painter);
    r = RenderPreviewPage(surface, page, m_nLengthTenths, m_nShownDiameter, m_nDpiX, m_nDpiY,
                          settings_.m_nPrintMode);
  }
  m_sizeContent = QSize(r.contentWidth, r.contentHeight);
  m_sizePage = QSize(r.pageWidth, r.pageHeight);
  if (r.automatic) {
    m_nLengthTenths = r.lengthTenths;
    m_nShownLength = m_nLengthTenths;
    PlaceStrip(m_nLengthTenths, m_nShownDiameter);
  }
  ComposePreview();
  if (r.overflow && warn_) warn_();
}

void CPreviewDlg::ComposePreview() {
  const QSize page = m_sizePage;
  QImage strip(std::max(1, m_nPreLength + page.width() + m_nPostLength), std::max(1, page.height()),
               QImage::Format_RGB32);
  strip.fill(Qt::white);
  QPainter p(&strip);
  if (m_bPictureLoaded) p.drawImage(strip.rect(), picture_);
  // The drawn page over the picture, its white letting the picture through.
  const int w = std::min(m_sizeContent.width(), page.width());
  const int h = std::min(m_sizeContent.height(), page.height());
  if (w > 0 && h > 0) {
    QImage content = canvas_.copy(0, 0, w, h).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < content.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(content.scanLine(y));
      for (int x = 0; x < content.width(); ++x) {
        if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
      }
    }
    p.drawImage(m_nPreLength, 0, content);
  }
  p.end();
  strip_->SetComposed(strip);
}

}  // namespace kelvora
