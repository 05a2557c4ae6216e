// Data on the clipboard pasted over selected pages: taken as a page block only when it is one,
// its fields written over the selection and the rest offered for inserting; the pasted pages
// copied again make a block that is recognised.
#include "document/clipboard_block.h"
#include "document/clipboard_commands.h"
#include "fuzz_support.h"

using namespace kelvora;

namespace {

// The clipboard as the program gets it: this data, as our block or as text.
class DataClipboard : public Clipboard {
 public:
  explicit DataClipboard(std::string data) : data_(std::move(data)) {}
  bool PutPages(const std::string& block, const std::string&) override {
    data_ = block;
    return true;
  }
  std::optional<std::string> GetPages() override { return data_; }
  bool OffersText() const override { return true; }
  const std::string& Data() const { return data_; }

 private:
  std::string data_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  const std::optional<std::string_view> body = ClipboardBlockBody(bytes);
  if (body) {
    FUZZ_CHECK(body->data() == bytes.data() + 4);
    FUZZ_CHECK(body->size() + 4 == bytes.size() || body->size() + 5 == bytes.size());
    ClipboardFieldReader reader(*body);
    size_t unread = reader.Unread();
    while (unread > 0) {
      const std::string field = reader.Next();
      FUZZ_CHECK(field.find('\r') == std::string::npos);
      FUZZ_CHECK(reader.Unread() < unread);
      unread = reader.Unread();
    }
  }

  // Three pages, the first and the last selected.
  fuzz::FuzzDocument d;
  PageStore& pages = d.doc.Pages();
  pages.SetUpColumns();
  pages.InsertPages(0, {LabelPage::NewPage(), LabelPage::NewPage(), LabelPage::NewPage()}, false);
  pages.SetState(0, true, true);
  pages.SetState(2, true, false);
  const std::string before = EncodeClipboardBlock(pages);

  DataClipboard clipboard{std::string(bytes)};
  ClipboardCommands commands(d.doc, clipboard);
  commands.OnEditPaste();
  FUZZ_CHECK(pages.Count() >= 3);
  if (!body) {
    // Not a block: nothing changes, the user is told.
    FUZZ_CHECK(d.prompt.messages == 1);
    FUZZ_CHECK(pages.Count() == 3 && EncodeClipboardBlock(pages) == before);
  }

  // Whatever was pasted copies as a block that pastes again.
  for (int i = 0; i < pages.Count(); ++i) pages.SetState(i, true, i == 0);
  commands.OnEditCopy();
  FUZZ_CHECK(ClipboardBlockBody(clipboard.Data()).has_value());
  return 0;
}
