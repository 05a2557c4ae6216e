// The splash window: shown for two seconds, or until the first key or mouse press anywhere in
// the program (which it swallows); when it goes, the view learns that printing may start.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kelvora {

class SplashWnd : public QWidget {
  Q_OBJECT

 public:
  // `onHidden` runs once, queued, after the splash has gone.
  SplashWnd(QWidget* owner, std::function<void()> onHidden);
  ~SplashWnd() override;

  static bool Exists();
  void HideSplash();

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QPixmap picture_;
  QTimer timer_;
  std::function<void()> onHidden_;
  bool hidden_ = false;
};

}  // namespace kelvora
