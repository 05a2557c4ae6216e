// A document with a scripted prompt and an in-memory profile.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document_files.h"
#include "document/label_document.h"
#include "support/scripted_prompt.h"

namespace kelvora::testing {

// Records what the window would be asked to do.
struct RecordingHooks : DocumentHooks {
  // Reported by IsEditorOpen; CloseEditor clears it, so a test sees the editor shut once the
  // document has asked for that.
  bool editorOpen = false;
  bool textEditor = false;
  // Every request the document made of the window, in order, as short strings; tests compare the
  // whole list or its last entry.
  std::vector<std::string> calls;
  bool IsEditorOpen() const override { return editorOpen; }
  // The text editor counts as open only while some editor is open, so setting textEditor alone
  // reports nothing.
  bool IsTextEditorOpen() const override { return editorOpen && textEditor; }
  void CloseEditor(bool keepText) override {
    // The keepText choice is recorded as "close-keep" or "close-drop".
    calls.push_back(keepText ? "close-keep" : "close-drop");
    editorOpen = false;
  }
  void OpenPrintSetup() override { calls.push_back("print-setup"); }
  void TitleChanged(const std::string& t) override { calls.push_back("title:" + t); }
  std::vector<std::string> pictures;  // the material pictures announced
  void MaterialPictureChanged(const std::string& path) override { pictures.push_back(path); }
};

// Each test gets a fresh document wired to recording hooks, a scripted prompt and an in-memory
// profile.
class DocTest : public ::testing::Test {
 protected:
  DocTest() { doc.SetHooks(&hooks); }

  // Pages with the given contents (GBK), numbered, new-page format.
  void AddPages(const std::vector<std::string>& contents) {
    std::vector<LabelPage> pages;
    for (const auto& c : contents) {
      LabelPage p = LabelPage::NewPage();
      p[PageColumn::Content] = c;
      pages.push_back(p);
    }
    // The count is taken before inserting, so new pages go after any already there.
    const int at = doc.Pages().Count();
    doc.Pages().SetUpColumns();
    doc.Pages().InsertPages(at, std::move(pages), false);
    // Renumbering from row 0 makes the number column read 1..n, e.g. "1".."5" after five pages.
    doc.Pages().Renumber(0);
  }

  std::vector<std::string> Column(int column) const {
    std::vector<std::string> out;
    for (int i = 0; i < doc.Pages().Count(); ++i) out.push_back(doc.Pages().GetText(i, column));
    return out;
  }

  std::vector<int> Selected() const {
    std::vector<int> out;
    // A negative index from the selection walk ends the loop.
    for (int i = doc.Pages().FirstSelected(); i >= 0; i = doc.Pages().NextSelected(i)) {
      out.push_back(i);
    }
    return out;
  }

  void Select(std::initializer_list<int> rows) {
    // Marks each row selected; the rows must already exist.
    for (int r : rows) doc.Pages().SetState(r, true, false);
  }

  // Declaration order matters: doc takes prompt and profile, files takes doc, so they are built in
  // that order.
  ScriptedPrompt prompt;
  IniProfile profile;
  RecordingHooks hooks;
  LabelDocument doc{prompt, profile};
  DocumentFiles files{doc};
};

}  // namespace kelvora::testing
