// "导入表格": a table file, its sheet, the header row, the page template with a button per
// column, the repeat column, and the first pages the import would make, each marked when its
// content will be cut. The core reads, fills and checks; the dialog only shows and asks.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <vector>

#include "document/label_document.h"
#include "layout/char_metrics.h"
#include "layout/table_import.h"
#include "platform/profile_keys.h"
#include "platform/prompt.h"
#include "tables/table.h"
#include "tables/table_source.h"

namespace kelvora {

// Column buttons the dialog offers; a wider sheet's other columns are typed ({AB}).
inline constexpr int TABLE_COLUMN_BUTTONS = 52;

class TableImportDlg : public QDialog {
  Q_OBJECT

 public:
  // The preview takes the format of `doc`'s selected page; `prompt` asks for the file.
  TableImportDlg(const LabelDocument& doc, CharMetricsSource& metrics, Prompt& prompt,
                 QWidget* parent = nullptr);

  // The sheet read and the choices, for the import once the dialog is accepted.
  const Table& SheetTable() const { return table_; }
  TableImportOptions Options() const;

  // The choices of the last import, taken as the dialog's start (before a file is read), and
  // those of this one, to be remembered.
  void Recall(const TableImportMemory& memory);
  TableImportMemory Remembered() const;

  QLineEdit* fileBox() const { return file_; }
  QPushButton* browseButton() const { return browse_; }
  QComboBox* sheetList() const { return sheet_; }
  QCheckBox* headerBox() const { return header_; }
  QLineEdit* templateBox() const { return template_; }
  const std::vector<QPushButton*>& columnButtons() const { return columns_; }
  QComboBox* repeatList() const { return repeat_; }
  QLabel* messageLabel() const { return message_; }
  QListWidget* previewList() const { return preview_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  // Enter in the file box reads the file; it does not take the dialog's OK with it.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Browse();
  void LoadFile();
  void ReadSheet();
  void RebuildColumns();
  void UpdatePreview();
  void Clear(const std::string& message);
  // Tab goes through the form top to bottom, the column buttons in their place.
  void ChainTabOrder();

  const LabelDocument& doc_;
  CharMetricsSource& metrics_;
  Prompt& prompt_;
  TableSource source_;
  Table table_;
  bool haveTable_ = false;
  QString loadedPath_;
  TableImportMemory recalled_;

  QLineEdit* file_;
  QPushButton* browse_;
  QComboBox* sheet_;
  QCheckBox* header_;
  QLineEdit* template_;
  QScrollArea* columnScroll_;
  QWidget* columnPanel_;
  std::vector<QPushButton*> columns_;
  QComboBox* repeat_;
  QLabel* message_;
  QListWidget* preview_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace kelvora
