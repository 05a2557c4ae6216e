#include "app/splash_wnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "app/pictures.h"

namespace kelvora {
namespace {

SplashWnd* g_splash = nullptr;  // at most one at a time

}  // namespace

SplashWnd::SplashWnd(QWidget* owner, std::function<void()> onHidden)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint),
      picture_(SplashPicture()),
      onHidden_(std::move(onHidden)) {
  g_splash = this;
  setObjectName("splash");
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(picture_.size());
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    move(s->availableGeometry().center() - rect().center());
  }
  qApp->installEventFilter(this);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &SplashWnd::HideSplash);
  timer_.start(2000);
  show();
  repaint();
}

SplashWnd::~SplashWnd() {
  if (g_splash == this) g_splash = nullptr;
}

bool SplashWnd::Exists() { return g_splash != nullptr; }

void SplashWnd::paintEvent(QPaintEvent*) { QPainter(this).drawPixmap(0, 0, picture_); }

bool SplashWnd::eventFilter(QObject*, QEvent* e) {
  switch (e->type()) {
    case QEvent::ShortcutOverride:
      // Shortcuts are looked up before the key press is delivered: claiming the key keeps it from
      // the menus, and its press then closes the splash here.
      if (!hidden_) {
        e->accept();
        return true;
      }
      break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
      if (!hidden_) {
        HideSplash();
        return true;  // the press that closes the splash goes no further
      }
      break;
    default:
      break;
  }
  return false;
}

void SplashWnd::HideSplash() {
  if (hidden_) return;
  hidden_ = true;
  timer_.stop();
  qApp->removeEventFilter(this);
  auto done = std::move(onHidden_);
  if (g_splash == this) g_splash = nullptr;
  close();
  if (done) QMetaObject::invokeMethod(qApp, std::move(done), Qt::QueuedConnection);
}

}  // namespace kelvora
