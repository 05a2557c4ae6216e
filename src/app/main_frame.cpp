#include "app/main_frame.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "app/about_dlg.h"
#include "app/pictures.h"
#include "app/splash_wnd.h"
#include "ui/command_ids.h"
#include "ui/command_table.h"

namespace kelvora {

CMainFrame::CMainFrame(LabelDocument& doc, bool splashEnabled, QWidget* parent)
    : QMainWindow(parent), splashEnabled_(splashEnabled) {
  setObjectName("mainFrame");
  resize(800, 600);
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    move(s->availableGeometry().center() - rect().center());
  }
  setWindowIcon(ProgramIcon());
  view_ = new CKelvoraView(doc, this);
  setCentralWidget(view_);
  setWindowTitle(QString::fromStdString(view_->Document().Title()));
  BuildMenus();
  BuildToolbar();
  BuildStatusBar();
  connect(view_, &CKelvoraView::titleChanged, this, &QWidget::setWindowTitle);
  connect(view_, &CKelvoraView::stateChanged, this, &CMainFrame::UpdateActions);
  connect(view_, &CKelvoraView::statusMessage, this,
          [this](const QString& t) { statusBar()->showMessage(t, 5000); });
  UpdateActions();
}

// Focus moves while the window goes away; the view must not reach a half-destroyed frame.
CMainFrame::~CMainFrame() { disconnect(view_, nullptr, this, nullptr); }

QAction* CMainFrame::MakeAction(const CommandInfo& c) {
  auto* a = new QAction(QString::fromUtf8(c.text), this);
  a->setObjectName(QString("ID_%1").arg(c.id));
  a->setStatusTip(StatusPrompt(c));
  const QString tip = ToolTip(c);
  a->setToolTip(tip.isEmpty() ? StatusPrompt(c) : tip);
  if (!c.key.isEmpty()) {
    a->setShortcut(c.key);
    a->setShortcutContext(Qt::WindowShortcut);
  }
  const int id = c.id;
  connect(a, &QAction::triggered, this, [this, id] { OnFrameCommand(id); });
  actions_[id] = a;
  return a;
}

QMenu* CMainFrame::Menu(const QString& title) const {
  auto it = menus_.find(title);
  return it == menus_.end() ? nullptr : it->second;
}

void CMainFrame::BuildMenus() {
  for (const char* title : MenuTitles()) {
    menus_[QString::fromUtf8(title)] = menuBar()->addMenu(QString::fromUtf8(title));
  }
  for (const CommandInfo& c : CommandTable()) {
    const QString path = QString::fromUtf8(c.menu);
    QMenu* menu = Menu(path);
    if (menu == nullptr) {
      QMenu* parent = Menu(path.section('/', 0, 0));
      menu = parent->addMenu(path.section('/', 1));
      menus_[path] = menu;
    }
    if (c.id == ID_VIEW_TOOLBAR || c.id == ID_VIEW_STATUS_BAR || c.id == ID_VIEW_PREVIEW) {
      MakeAction(c)->setCheckable(true);
    } else {
      MakeAction(c);
    }
    menu->addAction(actions_[c.id]);
    // A separator after a submenu's last item stands after the submenu, in its parent menu.
    QMenu* separated = path.contains('/') ? Menu(path.section('/', 0, 0)) : menu;
    if (c.id == ID_IMPORT_TABLE) {
      // The recent files stand between the imports and Exit, each part closed by a separator.
      menu->addSeparator();
      recentPlaceholder_ = menu->addAction(QString::fromUtf8("最近打开文件"));
      recentPlaceholder_->setEnabled(false);
      for (int n = 0; n < 3; ++n) {
        recent_[n] = menu->addAction(QString());
        recent_[n]->setObjectName(QString("ID_%1").arg(ID_FILE_MRU_FILE1 + n));
        recent_[n]->setStatusTip(QString::fromUtf8("打开该文档"));
        const int id = ID_FILE_MRU_FILE1 + n;
        connect(recent_[n], &QAction::triggered, this, [this, id] { OnFrameCommand(id); });
        actions_[id] = recent_[n];
      }
      menu->addSeparator();
    } else if (c.separatorAfter) {
      separated->addSeparator();
    }
  }
  // The close-document key has no menu item: it asks the save question and closes the window.
  auto* close = new QAction(this);
  close->setShortcut(QKeySequence("Ctrl+D"));
  close->setStatusTip(QString::fromUtf8("关闭活动文档"));
  connect(close, &QAction::triggered, this, [this] { OnFrameCommand(ID_FILE_CLOSE); });
  addAction(close);
  actions_[ID_FILE_CLOSE] = close;
  for (auto& [title, menu] : menus_) {
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateActions);
  }
}

void CMainFrame::BuildToolbar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName("toolbar");
  toolbar_->setIconSize(QSize(16, 15));
  toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
  for (int id : ToolbarLayout()) {
    if (id == 0) {
      toolbar_->addSeparator();
      continue;
    }
    QAction* a = actions_.at(id);
    a->setIcon(QIcon(ToolbarPicture(id)));
    toolbar_->addAction(a);
  }
  addToolBar(Qt::TopToolBarArea, toolbar_);
}

void CMainFrame::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  for (const char* lock : {"大写", "数字", "滚动"}) {
    auto* l = new QLabel(QString::fromUtf8(lock), bar);
    // Qt cannot read the lock keys portably; the panes stand as the frame's layout has them.
    l->setEnabled(false);
    bar->addPermanentWidget(l);
  }
  const QString idle = QString::fromUtf8("就绪");
  connect(bar, &QStatusBar::messageChanged, this, [bar, idle](const QString& m) {
    if (m.isEmpty()) bar->showMessage(idle);
  });
  bar->showMessage(idle);
}

void CMainFrame::RebuildRecentFiles() {
  const RecentFileList& list = view_->Document().Recent();
  recentPlaceholder_->setVisible(list.Count() == 0);
  for (int n = 0; n < 3; ++n) {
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

QAction* CMainFrame::Action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::UpdateActions() {
  for (auto& [id, a] : actions_) {
    if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR || id == ID_APP_ABOUT ||
        id == ID_APP_EXIT || id == ID_FILE_CLOSE) {
      continue;
    }
    a->setEnabled(view_->IsCommandEnabled(id));
    const QString text = view_->CommandText(id);
    if (!text.isEmpty()) a->setText(text);
  }
  actions_[ID_VIEW_TOOLBAR]->setChecked(toolbar_ != nullptr && toolbar_->isVisibleTo(this));
  actions_[ID_VIEW_STATUS_BAR]->setChecked(statusBar()->isVisibleTo(this));
  actions_[ID_VIEW_PREVIEW]->setChecked(view_->IsCommandChecked(ID_VIEW_PREVIEW));
  RebuildRecentFiles();
}

void CMainFrame::OnFrameCommand(int id) {
  switch (id) {
    case ID_VIEW_TOOLBAR:
      toolbar_->setVisible(!toolbar_->isVisible());
      break;
    case ID_VIEW_STATUS_BAR:
      statusBar()->setVisible(!statusBar()->isVisible());
      break;
    case ID_APP_ABOUT: {
      CAboutDlg about(this);
      view_->RunDialog(about);
      break;
    }
    case ID_APP_EXIT:
    case ID_FILE_CLOSE:
      close();
      break;
    default:
      view_->OnCommand(id);
      break;
  }
  UpdateActions();
}

void CMainFrame::ShowSplash() {
  if (!splashEnabled_ || CSplashWnd::Exists()) return;
  CKelvoraView* view = view_;
  new CSplashWnd(this, [view] { view->OnStartPrintSetup(); });
}

void CMainFrame::closeEvent(QCloseEvent* e) {
  if (!view_->CanClose()) {
    e->ignore();
    return;
  }
  view_->SaveRecentFiles();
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
