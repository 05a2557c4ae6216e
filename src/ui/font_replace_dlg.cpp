/*
 * Asks which printer font replaces a page's screen font. The list holds the job's replacement
 * items in index order, with FONT_REPLACE_FIRST_ROW preselected. Either button stores its kind and
 * the selected row in answer_ and accepts the dialog. A caller reads Answer() after the dialog
 * returns; if it was closed any other way, answer_ keeps the value it was built with.
 */
#include "ui/font_replace_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>

#include "platform/messages.h"
#include "print/job/font_replace.h"

namespace kelvora {

FontReplaceDlg::FontReplaceDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(Text(Msg::FontReplaceTitle)));
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  list_ = new QListWidget(this);
  // Row i shows item i, so the row stored in answer_ is an item index the job understands.
  for (int i = 0; i < FONT_REPLACE_ITEM_COUNT; ++i) {
    list_->addItem(QString::fromUtf8(FontReplaceItemText(i)));
  }
  list_->setCurrentRow(FONT_REPLACE_FIRST_ROW);
  current_ = new QPushButton(QString::fromUtf8(Text(Msg::FontReplaceCurrent)), this);
  all_ = new QPushButton(QString::fromUtf8(Text(Msg::FontReplaceAll)), this);
  // Enter presses "replace current", not "replace all".
  current_->setDefault(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(new QLabel(QString::fromUtf8(Text(Msg::FontReplaceNote)), this), 0, 1, 1, 2);
  grid->addWidget(new QLabel(QString::fromUtf8(Text(Msg::FontReplaceAsk)), this), 1, 1, 1, 2);
  grid->addWidget(list_, 2, 1, 1, 2);
  grid->addWidget(current_, 3, 1);
  grid->addWidget(all_, 3, 2);
  // Both buttons share this lambda, so answer_ is always complete before accept() ends the modal
  // loop. The row is read at the moment of pressing, so a later change to the list cannot alter
  // it.
  auto press = [this](FontReplaceButton b) {
    answer_.button = b;
    answer_.item = list_->currentRow();
    accept();
  };
  connect(current_, &QPushButton::clicked, this,
          [press] { press(FontReplaceButton::ReplaceCurrent); });
  connect(all_, &QPushButton::clicked, this, [press] { press(FontReplaceButton::ReplaceAll); });
}

}  // namespace kelvora
