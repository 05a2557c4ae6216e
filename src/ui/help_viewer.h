// The user manual: Kelvora.chm shown in a window of our own. Pages, pictures and the style sheet
// are read out of the .chm (ChmReader); the contents pane comes from the file's .hhc.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>
#include <memory>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;

class QSplitter;

namespace kelvora {

class ChmReader;

// The manual's file name in the language of the window: Kelvora.chm, or Kelvora_en.chm in English.
QString UserManualName();
// Where the manual is looked for, in this order: the manual of the language (UserManualName) in
// the working folder, beside the program, and in the data folder of the installed program.
QStringList UserManualCandidates(const QString& workDir, const QString& appDir);
// The same for the current working folder and this program; or the list set below.
QStringList UserManualCandidates();
// Replaces the places looked at (tests); an empty list goes back to the usual ones.
void SetUserManualCandidates(const QStringList& paths);

// The first candidate that is a readable manual: a .chm that holds index.htm. A damaged file is
// passed over like a missing one.
std::optional<QString> FindUserManual(const QStringList& candidates);
std::optional<QString> FindUserManual();

// Shows the manual's first page, index.htm, in the manual window (made on first use, owned by
// `owner`; later calls reuse it with the file found then). False when no manual was found; the
// caller then says so.
bool ShowUserManual(QWidget* owner);
// The manual window, while it exists.
class HelpViewer;
HelpViewer* UserManualWindow();

// A text browser whose every page, picture and style sheet comes out of the .chm.
class ChmBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  explicit ChmBrowser(std::shared_ptr<const ChmReader> chm, QWidget* parent = nullptr);
  void SetChm(std::shared_ptr<const ChmReader> chm) { chm_ = std::move(chm); }
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  std::shared_ptr<const ChmReader> chm_;
};

class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  HelpViewer(std::shared_ptr<const ChmReader> chm, const QString& chmPath,
             QWidget* owner = nullptr);

  // Puts another copy of the manual (or a newer one) into the window; the history starts afresh.
  void SetManual(std::shared_ptr<const ChmReader> chm, const QString& chmPath);
  // Shows a page of the manual by its name inside the .chm ("index.htm", "format.htm#font").
  void ShowTopic(const QString& name);
  const QString& ChmPath() const { return path_; }
  ChmBrowser* Browser() const { return browser_; }
  QTreeWidget* Contents() const { return contents_; }

  // The address of a page inside the .chm, as the browser uses it.
  static QUrl TopicUrl(const QString& name);

 private:
  void BuildContents();
  // Widens the contents pane (and the window) until its longest title fits.
  void FitContents();
  void PageChanged(const QUrl& url);

  std::shared_ptr<const ChmReader> chm_;
  QString path_;
  ChmBrowser* browser_;
  QTreeWidget* contents_;
  QSplitter* splitter_;
  QToolButton* back_;
  QToolButton* forward_;
};

}  // namespace kelvora
