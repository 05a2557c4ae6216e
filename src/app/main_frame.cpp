#include "app/main_frame.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

#include "app/about_dlg.h"
#include "app/pictures.h"
#include "app/splash_wnd.h"
#include "platform/profile_keys.h"
#include "ui/command_table.h"
#include "ui/window_place.h"

namespace kelvora {

MainFrame::MainFrame(LabelDocument& doc, bool splashEnabled, QWidget* parent)
    : QMainWindow(parent), splashEnabled_(splashEnabled) {
  setObjectName("mainFrame");
  setWindowIcon(ProgramIcon());
  view_ = new KelvoraView(doc, this);
  // 800 by 600, or as wide as the page list needs to show every column whole (the English words
  // take more room than the Chinese ones), within the screen; centred.
  QScreen* screen = QGuiApplication::primaryScreen();
  const int room = screen != nullptr ? screen->availableGeometry().width() : 800;
  resize(std::max(800, std::min(view_->PageList().NaturalWidth(), room)), 600);
  if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
  RestorePlace(doc.Profile());
  view_->SetCommandWindow(this);
  setCentralWidget(view_);
  setWindowTitle(QString::fromStdString(view_->Files().Title()));
  BuildMenus();
  BuildToolbar();
  BuildStatusBar();
  connect(view_, &KelvoraView::titleChanged, this, &QWidget::setWindowTitle);
  connect(view_, &KelvoraView::stateChanged, this, &MainFrame::UpdateActions);
  connect(view_, &KelvoraView::statusMessage, this,
          [this](const QString& t) { statusBar()->showMessage(t, 5000); });
  UpdateActions();
}

// Focus moves while the window goes away; the view must not reach a half-destroyed frame.
MainFrame::~MainFrame() {
  disconnect(view_, nullptr, this, nullptr);
  view_->SetCommandWindow(nullptr);
}

QAction* MainFrame::MakeAction(const CommandEntry& c) {
  auto* a = new QAction(CommandString(c.text), this);
  a->setObjectName(QString::fromLatin1(c.name));
  a->setStatusTip(StatusPrompt(c));
  if (c.item != MenuItem::RecentFile) {
    const QString tip = ToolTip(c);
    a->setToolTip(tip.isEmpty() ? StatusPrompt(c) : tip);
  }
  const QList<QKeySequence> keys = QKeySequence::listFromString(QString::fromLatin1(c.keys));
  if (!keys.isEmpty()) {
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
  }
  a->setCheckable(c.checked != nullptr);
  const CommandId id = c.id;
  connect(a, &QAction::triggered, this, [this, id] { view_->OnCommand(id); });
  actions_[id] = a;
  return a;
}

QMenu* MainFrame::Menu(const QString& title) const {
  auto it = menus_.find(title);
  return it == menus_.end() ? nullptr : it->second;
}

void MainFrame::BuildMenus() {
  for (const char* title : MenuTitles()) {
    menus_[CommandString(title)] = menuBar()->addMenu(CommandString(title));
  }
  for (const CommandEntry& c : CommandTable()) {
    QAction* a = MakeAction(c);
    if (c.item == MenuItem::None) {
      addAction(a);  // its key works anywhere in the window
      continue;
    }
    const QString path = MenuPath(c);
    QMenu* menu = Menu(path);
    if (menu == nullptr) {
      menu = Menu(CommandString(c.menu))->addMenu(CommandString(c.submenu));
      menus_[path] = menu;
    }
    if (c.item == MenuItem::RecentFile) {
      // The list's heading stands while the list is empty.
      if (recent_.empty()) {
        recentPlaceholder_ = menu->addAction(tr("最近打开文件"));
        recentPlaceholder_->setEnabled(false);
      }
      recent_.push_back(a);
    }
    menu->addAction(a);
    // A separator after a submenu's last item stands after the submenu, in its parent menu.
    if (c.separatorAfter) Menu(CommandString(c.menu))->addSeparator();
  }
  for (auto& [title, menu] : menus_) {
    connect(menu, &QMenu::aboutToShow, this, &MainFrame::UpdateActions);
  }
}

void MainFrame::BuildToolbar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName("toolbar");
  toolbar_->setIconSize(QSize(16, 15));
  toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
  std::vector<const CommandEntry*> buttons;
  for (const CommandEntry& c : CommandTable()) {
    if (c.toolbar > 0) buttons.push_back(&c);
  }
  std::sort(buttons.begin(), buttons.end(),
            [](const CommandEntry* a, const CommandEntry* b) { return a->toolbar < b->toolbar; });
  for (size_t n = 0; n < buttons.size(); ++n) {
    if (n > 0 && buttons[n]->toolbar / 10 != buttons[n - 1]->toolbar / 10) {
      toolbar_->addSeparator();
    }
    QAction* a = actions_.at(buttons[n]->id);
    a->setIcon(QIcon(ToolbarPicture(buttons[n]->id)));
    toolbar_->addAction(a);
  }
  addToolBar(Qt::TopToolBarArea, toolbar_);
}

void MainFrame::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  for (const char* lock : {QT_TR_NOOP("大写"), QT_TR_NOOP("数字"), QT_TR_NOOP("滚动")}) {
    auto* l = new QLabel(tr(lock), bar);
    // Qt cannot read the lock keys portably; the panes stand as the frame's layout has them.
    l->setEnabled(false);
    bar->addPermanentWidget(l);
  }
  const QString idle = tr("就绪");
  connect(bar, &QStatusBar::messageChanged, this, [bar, idle](const QString& m) {
    if (m.isEmpty()) bar->showMessage(idle);
  });
  bar->showMessage(idle);
}

void MainFrame::RebuildRecentFiles() {
  const RecentFileList& list = view_->Files().Recent();
  if (recentPlaceholder_ != nullptr) recentPlaceholder_->setVisible(list.Count() == 0);
  for (int n = 0; n < int(recent_.size()); ++n) {
    const bool has = n < list.Count();
    recent_[n]->setVisible(has);
    if (has) {
      QString path = QString::fromStdString(list.Entry(n + 1));
      if (path.size() > 60) path = path.left(3) + "..." + path.right(50);
      // An "&" of the path is a letter, not a mnemonic.
      recent_[n]->setText(QString("&%1 %2").arg(n + 1).arg(path.replace('&', "&&")));
    }
  }
}

QAction* MainFrame::Action(CommandId id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void MainFrame::UpdateActions() {
  for (auto& [id, a] : actions_) {
    a->setEnabled(view_->IsCommandEnabled(id));
    if (a->isCheckable()) a->setChecked(view_->IsCommandChecked(id));
    const QString text = view_->CommandText(id);
    if (!text.isEmpty()) a->setText(text);
    const QString tip = view_->CommandToolTip(id);
    if (!tip.isEmpty()) a->setToolTip(tip);
  }
  RebuildRecentFiles();
}

void MainFrame::RestorePlace(const IniProfile& profile) {
  const std::optional<WindowPlace> place = ReadWindowPlace(profile, KEY_FRAME_PLACE);
  if (!place) return;
  if (const std::optional<QRect> r = ShownPlace(*place)) {
    setGeometry(*r);
  } else {
    resize(place->width, place->height);  // its size, centred where it can be seen
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      move(s->availableGeometry().center() - rect().center());
    }
  }
  if (place->maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainFrame::SavePlace(IniProfile& profile) const {
  // Where it stands when it is not maximised, and whether it is.
  const QRect r = isMaximized() ? normalGeometry() : geometry();
  if (r.isEmpty()) return;
  WriteWindowPlace(profile, KEY_FRAME_PLACE, PlaceOf(r, isMaximized()));
}

void MainFrame::ToggleToolBar() { toolbar_->setVisible(!toolbar_->isVisible()); }
bool MainFrame::ToolBarShown() const { return toolbar_ != nullptr && toolbar_->isVisibleTo(this); }
void MainFrame::ToggleStatusBar() { statusBar()->setVisible(!statusBar()->isVisible()); }
bool MainFrame::StatusBarShown() const { return statusBar()->isVisibleTo(this); }

void MainFrame::ShowAbout() {
  AboutDlg about(this);
  view_->RunDialog(about);
}

void MainFrame::ShowSplash() {
  if (!splashEnabled_ || SplashWnd::Exists()) return;
  KelvoraView* view = view_;
  new SplashWnd(this, [view] { view->OnStartPrintSetup(); });
}

void MainFrame::closeEvent(QCloseEvent* e) {
  if (!view_->CanClose()) {
    e->ignore();
    return;
  }
  view_->SaveRecentFiles();
  SavePlace(view_->Document().Profile());
  view_->OnFrameClosing();
  // The windows that belong to this one go with it (the preview, the manual, a splash still up):
  // one left open would keep the program running, and the preview refusing its close at quit
  // would keep Qt from closing the rest.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->isWindow() && w->isVisible()) w->close();
  }
  e->accept();
}

}  // namespace kelvora
