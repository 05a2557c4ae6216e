// The main window: menus, dockable toolbar and status bar around the view, built from the command
// table; every command goes to the view, which runs and enables it as its entry says.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <map>
#include <vector>

#include "ui/command_table.h"
#include "ui/kelvora_view.h"

namespace kelvora {

class MainFrame : public QMainWindow, public CommandWindow {
  Q_OBJECT

 public:
  // The document belongs to the application and outlives the window.
  MainFrame(LabelDocument& doc, bool splashEnabled, QWidget* parent = nullptr);
  ~MainFrame() override;

  KelvoraView& View() { return *view_; }
  QAction* Action(CommandId id) const;
  QToolBar* ToolBar() const { return toolbar_; }
  QMenu* Menu(const QString& title) const;
  // Recomputes every action's enabled and checked state and the changing texts.
  void UpdateActions();
  // Shows the splash when it is enabled for this run (called once the frame is shown).
  void ShowSplash();

  // CommandWindow
  void ToggleToolBar() override;
  bool ToolBarShown() const override;
  void ToggleStatusBar() override;
  bool StatusBarShown() const override;
  void ShowAbout() override;
  void CloseWindow() override { close(); }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // Where the window stood when it was last closed (profile Window/Frame).
  void RestorePlace(const IniProfile& profile);
  void SavePlace(IniProfile& profile) const;
  void BuildMenus();
  void BuildToolbar();
  void BuildStatusBar();
  void RebuildRecentFiles();
  QAction* MakeAction(const CommandEntry& c);

  KelvoraView* view_;
  QToolBar* toolbar_ = nullptr;
  std::map<CommandId, QAction*> actions_;
  std::map<QString, QMenu*> menus_;
  QAction* recentPlaceholder_ = nullptr;
  std::vector<QAction*> recent_;
  bool splashEnabled_;
};

}  // namespace kelvora
