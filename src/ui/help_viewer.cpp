/*
 * Shows the program's .chm manual in a single help window. Candidate paths come from an override
 * list or from the work directory, the program's directory and two data directories. The first
 * file that opens and contains the first topic is used. ShowUserManual reuses the window while it
 * exists and only swaps in the manual. ChmBrowser serves pages, style sheets and pictures from the
 * .chm under the "chm" scheme. HelpViewer builds its contents tree from the .hhc sitemap and keeps
 * the current item on the page shown.
 */
#include "ui/help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "platform/language.h"
#include "qtplatform/chm_reader.h"

#ifndef KELVORA_DATA_DIR
// Used only when the build defines no data directory.
#define KELVORA_DATA_DIR "/usr/local/share/kelvora"
#endif
#ifndef KELVORA_DATA_FROM_BIN
// Relative to the program's directory; the candidate list joins and cleans it.
#define KELVORA_DATA_FROM_BIN "../share/kelvora"
#endif

namespace kelvora {

namespace {

// Every accepted manual must contain this page: it is the start page, the home page and the page
// shown after a manual is swapped.
constexpr char kFirstTopic[] = "index.htm";
constexpr char kScheme[] = "chm";

// When non-empty, this list replaces the computed candidates; setting an empty list restores them.
QStringList& CandidateOverride() {
  static QStringList paths;
  return paths;
}

// The QPointer clears itself when the window is deleted on close, so the next ShowUserManual
// builds a new one.
QPointer<HelpViewer>& TheViewer() {
  static QPointer<HelpViewer> viewer;
  return viewer;
}

// The manual at the first usable place, read into memory.
struct OpenedManual {
  QString path;
  std::shared_ptr<ChmReader> chm;
};

std::optional<OpenedManual> OpenFirstManual(const QStringList& candidates) {
  for (const QString& path : candidates) {
    QFileInfo info(path);
    // A candidate that does not open or lacks the first topic is passed over, and the next one is
    // tried.
    if (!info.isFile() || !info.isReadable()) continue;
    auto chm = std::make_shared<ChmReader>();
    if (chm->Open(QFile::encodeName(path).toStdString()) && chm->Contains(kFirstTopic)) {
      return OpenedManual{path, std::move(chm)};
    }
  }
  return std::nullopt;
}

QString DecodeEntities(QString s) {
  s.replace(QLatin1String("&lt;"), QLatin1String("<"));
  s.replace(QLatin1String("&gt;"), QLatin1String(">"));
  s.replace(QLatin1String("&quot;"), QLatin1String("\""));
  // "&amp;" is decoded last so that "&amp;lt;" ends as "&lt;", not "<".
  s.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return s;
}

// A page's name inside the .chm, without its fragment, for comparing addresses.
QString PagePath(const QUrl& url) { return url.path().toLower(); }

}  // namespace

QString UserManualName() {
  return QString::fromLatin1(CurrentLanguage() == Language::English ? "Kelvora_en.chm"
                                                                    : "Kelvora.chm");
}

// Order of precedence: work directory, program directory, data directory beside the program,
// installed data directory.
QStringList UserManualCandidates(const QString& workDir, const QString& appDir) {
  const QString name = UserManualName();
  QStringList paths{
      QDir(workDir).absoluteFilePath(name),
      QDir(appDir).absoluteFilePath(name),
      QDir::cleanPath(
          QDir(appDir).absoluteFilePath(QStringLiteral(KELVORA_DATA_FROM_BIN "/") + name)),
      QDir(QStringLiteral(KELVORA_DATA_DIR)).absoluteFilePath(name),
  };
  for (QString& p : paths) p = QDir::cleanPath(p);
  // Paths are cleaned first, so "bin/../share" equals "share". The first of any duplicates keeps
  // its place; when workDir is appDir, the second entry drops.
  paths.removeDuplicates();
  return paths;
}

QStringList UserManualCandidates() {
  if (!CandidateOverride().isEmpty()) return CandidateOverride();
  return UserManualCandidates(QDir::currentPath(), QCoreApplication::applicationDirPath());
}

void SetUserManualCandidates(const QStringList& paths) { CandidateOverride() = paths; }

std::optional<QString> FindUserManual(const QStringList& candidates) {
  // This reads the whole manual just to learn its path, the same test ShowUserManual applies.
  if (auto manual = OpenFirstManual(candidates)) return manual->path;
  return std::nullopt;
}

std::optional<QString> FindUserManual() { return FindUserManual(UserManualCandidates()); }

bool ShowUserManual(QWidget* owner) {
  auto manual = OpenFirstManual(UserManualCandidates());
  // Nothing is found: no window is created or changed.
  if (!manual) return false;
  QPointer<HelpViewer>& viewer = TheViewer();
  if (viewer) {
    viewer->SetManual(std::move(manual->chm), manual->path);  // the file may have changed
  } else {
    viewer = new HelpViewer(std::move(manual->chm), manual->path, owner);
    // Over the window it was called from; later calls leave it where the user put it.
    if (owner != nullptr) {
      // Moves the window so its centre lies on the centre of the owner's frame.
      viewer->move(owner->window()->frameGeometry().center() - viewer->rect().center());
    }
  }
  // Every call returns to the first topic and brings the window forward, even when it is already
  // open.
  viewer->ShowTopic(kFirstTopic);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return true;
}

HelpViewer* UserManualWindow() { return TheViewer().data(); }

ChmBrowser::ChmBrowser(std::shared_ptr<const ChmReader> chm, QWidget* parent)
    : QTextBrowser(parent), chm_(std::move(chm)) {
  setOpenExternalLinks(true);  // a web address goes to the desktop's browser
}

QVariant ChmBrowser::loadResource(int type, const QUrl& name) {
  // Addresses with another scheme (web links) get no resource. Relative links with no scheme are
  // read from the .chm.
  if (!name.scheme().isEmpty() && name.scheme() != QLatin1String(kScheme)) return {};
  std::optional<std::string> data = chm_->Read(name.path().toStdString());
  if (!data) {
    if (type == QTextDocument::HtmlResource) {
      // A missing page shows this note instead of a blank view; a missing picture or style sheet
      // just yields nothing.
      return QStringLiteral("<p>%1: %2</p>").arg(tr("找不到页面"), name.path());
    }
    return {};
  }
  QByteArray bytes(data->data(), qsizetype(data->size()));
  if (type == QTextDocument::StyleSheetResource) return QString::fromUtf8(bytes);
  return bytes;  // pages are decoded by their own charset; pictures by their format
}

HelpViewer::HelpViewer(std::shared_ptr<const ChmReader> chm, const QString& chmPath, QWidget* owner)
    : QWidget(owner, Qt::Window), chm_(std::move(chm)), path_(chmPath) {
  // Closing with Escape or the frame deletes the window, which clears TheViewer().
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("helpViewer"));
  setWindowTitle(tr("使用手册"));
  resize(960, 680);

  back_ = new QToolButton(this);
  back_->setText(tr("后退"));
  back_->setObjectName(QStringLiteral("back"));
  forward_ = new QToolButton(this);
  forward_->setText(tr("前进"));
  forward_->setObjectName(QStringLiteral("forward"));
  auto* home = new QToolButton(this);
  home->setText(tr("主页"));
  home->setObjectName(QStringLiteral("home"));
  // The browser's backwardAvailable and forwardAvailable signals enable these once it has history.
  back_->setEnabled(false);
  forward_->setEnabled(false);

  contents_ = new QTreeWidget(this);
  contents_->setHeaderHidden(true);
  browser_ = new ChmBrowser(chm_, this);

  splitter_ = new QSplitter(this);
  auto* splitter = splitter_;
  splitter->addWidget(contents_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 740});

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addWidget(home);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(splitter, 1);

  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(home, &QToolButton::clicked, this, [this] { ShowTopic(kFirstTopic); });
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::PageChanged);
  connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    QString topic = item->data(0, Qt::UserRole).toString();
    if (!topic.isEmpty()) ShowTopic(topic);
  });
  // Activating an item with the keyboard re-emits itemClicked, so Enter opens its topic like a
  // click.
  connect(contents_, &QTreeWidget::itemActivated, contents_, &QTreeWidget::itemClicked);
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
  // Back and forward wherever the focus is in the window, the contents pane included.
  new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, [this] { browser_->backward(); });
  new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this, [this] { browser_->forward(); });

  // The splitter already has its starting sizes here, and FitContents reads them.
  BuildContents();
}

void HelpViewer::SetManual(std::shared_ptr<const ChmReader> chm, const QString& chmPath) {
  chm_ = std::move(chm);
  path_ = chmPath;
  browser_->SetChm(chm_);
  contents_->clear();
  // A previous manual may have hidden the pane for lack of a sitemap.
  contents_->show();
  BuildContents();
  // The contents are rebuilt first, so PageChanged can select the item for the first topic.
  // History is then cleared, so Back cannot reach a page of the old file.
  ShowTopic(kFirstTopic);
  browser_->clearHistory();
}

QUrl HelpViewer::TopicUrl(const QString& name) {
  QUrl url;
  url.setScheme(kScheme);
  // Everything after the first '#' is the fragment: "a/b.htm#s" becomes path "/a/b.htm" with
  // fragment "s".
  QString path = name.section(QLatin1Char('#'), 0, 0);
  url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
  if (name.contains(QLatin1Char('#'))) url.setFragment(name.section(QLatin1Char('#'), 1));
  return url;
}

void HelpViewer::ShowTopic(const QString& name) { browser_->setSource(TopicUrl(name)); }

void HelpViewer::PageChanged(const QUrl& url) {
  QString title = browser_->documentTitle();
  setWindowTitle(title.isEmpty() ? tr("使用手册") : title);
  // Keep the contents pane on the page shown.
  const QString page = PagePath(url);
  // The first item whose page matches is selected, whatever the fragment. If no item matches, the
  // selection stays as it was.
  for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
    if (PagePath(TopicUrl((*it)->data(0, Qt::UserRole).toString())) == page) {
      contents_->setCurrentItem(*it);
      break;
    }
  }
}

// The .hhc is a sitemap: nested <ul> lists whose <li> hold an <object type="text/sitemap"> with
// the entry's "Name" and "Local" (page) parameters.
void HelpViewer::BuildContents() {
  std::optional<std::string> sitemap;
  for (const std::string& n : chm_->Names()) {
    if (QString::fromStdString(n).endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive)) {
      sitemap = chm_->Read(n);
      break;
    }
  }
  if (!sitemap) {
    contents_->hide();
    return;
  }
  static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*(ul|object|param)\b([^>]*)>)"),
                                      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression attr(QStringLiteral(R"((\w+)\s*=\s*"([^"]*)\")"));
  const QString text = QString::fromUtf8(sitemap->data(), qsizetype(sitemap->size()));

  QList<QTreeWidgetItem*> parents{nullptr};  // nullptr: the top level
  QTreeWidgetItem* last = nullptr;
  QString entryName, entryLocal;
  bool inEntry = false;
  // parents is a stack of list owners. An opening <ul> pushes the entry read just before it, so
  // the following entries become its children: in "<ul><object A><ul><object B></ul></ul>", B ends
  // up under A.
  for (auto m = tag.globalMatch(text); m.hasNext();) {
    auto t = m.next();
    const bool closing = !t.captured(1).isEmpty();
    const QString kind = t.captured(2).toLower();
    if (kind == QLatin1String("ul")) {
      if (!closing) {
        parents.append(last);
      } else if (parents.size() > 1) {
        last = parents.takeLast();
      }
    } else if (kind == QLatin1String("object")) {
      if (!closing) {
        inEntry = true;
        entryName.clear();
        entryLocal.clear();
      } else if (inEntry) {
        inEntry = false;
        // Entries without a Name are dropped; an entry without Local gets an item that opens no
        // topic.
        if (entryName.isEmpty()) continue;
        auto* item =
            parents.last() ? new QTreeWidgetItem(parents.last()) : new QTreeWidgetItem(contents_);
        item->setText(0, entryName);
        item->setData(0, Qt::UserRole, entryLocal);
        last = item;
      }
    } else if (inEntry) {  // <param name=".." value="..">
      QString pname, pvalue;
      // Only double-quoted attribute values are read.
      for (auto a = attr.globalMatch(t.captured(3)); a.hasNext();) {
        auto am = a.next();
        if (am.captured(1).compare(QLatin1String("name"), Qt::CaseInsensitive) == 0) {
          pname = am.captured(2);
        } else if (am.captured(1).compare(QLatin1String("value"), Qt::CaseInsensitive) == 0) {
          pvalue = DecodeEntities(am.captured(2));
        }
      }
      if (pname.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) entryName = pvalue;
      if (pname.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0) entryLocal = pvalue;
    }
  }
  contents_->expandAll();
  // A sitemap with no named entries hides the pane, just as a missing one does.
  if (contents_->topLevelItemCount() == 0) {
    contents_->hide();
    return;
  }
  FitContents();
}

void HelpViewer::FitContents() {
  // As wide as its longest title at its depth, so that no title is cut; the window grows with it
  // rather than the page beside it shrinking.
  const int needed = static_cast<QAbstractItemView*>(contents_)->sizeHintForColumn(0) +
                     2 * contents_->frameWidth() +
                     contents_->verticalScrollBar()->sizeHint().width() + 8;
  QList<int> sizes = splitter_->sizes();
  // Nothing changes when the pane is already wide enough or the splitter does not hold exactly two
  // panes.
  if (sizes.size() != 2 || sizes[0] >= needed) return;
  const int page = std::max(sizes[1], 600);
  if (isVisible()) {
    // A visible window widens by the shortfall: sizes {220, 740} and needed 300 add 80 pixels.
    resize(width() + needed - sizes[0], height());
  } else {
    // Before showing, the window is made wide enough for the pane, a page of at least 600 pixels,
    // the handle and a 24-pixel margin.
    resize(std::max(width(), needed + page + splitter_->handleWidth() + 24), height());
  }
  splitter_->setSizes({needed, page});
}

}  // namespace kelvora
