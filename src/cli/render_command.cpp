// Graphic-mode labels as the printer would get their dots, drawn as a picture.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_numbers.h"
#include "document/label_document.h"
#include "document/open_label_file.h"
#include "document/print_settings.h"
#include "layout/label_code.h"
#include "layout/page_text.h"
#include "platform/atomic_file.h"
#include "platform/messages.h"
#include "print/job/graphic_page_data.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_raster_canvas.h"
#include "qtplatform/raster_png.h"

namespace kelvora {

namespace {

// The most labels one picture takes: 1000 labels of 150 mm are a picture of 136 000 by 1 772 dots
// (30 MB at a bit a dot). More go into a folder, a picture each.
constexpr size_t kSheetLabels = 1000;

// Copy K of one page as the printer would get it, its rows made from the page's content.
struct Label {
  PrintFormat format;
  std::string row1, row2;
  int count = 1;  // labels of the page's sequence
  std::optional<LabelCode> code;
  std::string codeRefusal;  // why the page's code cannot be printed on this label
};

Label MakeLabel(const PageStore& pages, int number, int copy, const PrintSettings& settings) {
  const LabelPage page = pages.Page(number - 1);
  Label label{MakePrintFormat(page, settings), page[PageColumn::Content], "", 1, std::nullopt, ""};
  label.format.repeat = 1;  // the picture of a label, however often it is repeated
  label.count = std::max(1, SplitPageRows(label.row1, label.row2, label.format.rows, copy, false,
                                          {PrintMode::Graphic, false}, nullptr));
  if (const auto code = FindPageCode(page[PageColumn::Content], PrintMode::Graphic)) {
    MadeCode made = MakeLabelCode(*code, copy);
    label.code = std::move(made.code);
    label.codeRefusal = std::move(made.refusal);
  }
  return label;
}

// The renderer sends each label's raster block; the picture is taken from the renderer itself.
class DiscardingSink : public CommandSink {
 public:
  bool IsCancelled() const override { return false; }
  Sent SendBuffer(std::string_view) override { return Sent::Written; }
};

std::string PagePictureName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "page_%04d.png", number);
  return name;
}

}  // namespace

int RunRender(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  CliOptions o;
  std::string error;
  int copy = 0;
  if (!o.Parse(args, {"--page", "--copy", "-o", "--png-dir"}, {}, error) ||
      o.Positional().size() != 1 || !o.Value("--page") ||
      o.Value("-o").has_value() == o.Value("--png-dir").has_value() ||
      !o.Int("--copy", 0, 0, 1 << 20, copy, error)) {
    if (!error.empty()) err << "kelvora-cli render: " << error << '\n';
    PrintCommandHelp("render", err);
    return 2;
  }
  CliPrompt prompt(err);
  IniProfile profile;
  LabelDocument doc(prompt, profile);
  const std::string& input = o.Positional()[0];
  if (ReadLabelFile(doc, input, false) == 0) {
    if (prompt.MessageCount() == 0) err << input << ": no page in the file\n";
    return 1;
  }
  const auto numbers = ParsePageList(*o.Value("--page"), doc.Pages().Count());
  if (!numbers) {
    err << "kelvora-cli render: --page " << *o.Value("--page") << ": the document has "
        << doc.Pages().Count() << " pages\n";
    return 2;
  }
  const std::optional<std::string> sheet = o.Value("-o");
  if (sheet && numbers->size() > kSheetLabels) {
    err << "kelvora-cli render: --page names " << numbers->size()
        << " labels; one picture holds at most " << kSheetLabels
        << ": --png-dir DIR writes a picture of each\n";
    return 2;
  }
  PrintSettings settings = doc.Settings();
  settings.printMode = PrintMode::Graphic;

  // Every page has the copy asked for, before anything is drawn or written.
  for (int number : *numbers) {
    const Label label = MakeLabel(doc.Pages(), number, copy, settings);
    const int count = label.count;
    if (copy >= count) {
      err << "kelvora-cli render: page " << number << " has " << count
          << (count == 1 ? " label: --copy takes 0" : " labels: --copy takes 0 to ")
          << (count == 1 ? "" : std::to_string(count - 1)) << '\n';
      return 2;
    }
    if (!label.codeRefusal.empty()) {
      prompt.Warn(Format(Msg::CodeRefusedOnLabel, std::to_string(number).c_str(), copy + 1,
                         label.codeRefusal.c_str()));
      return 1;
    }
  }
  std::string folder;
  if (!sheet) {
    folder = *o.Value("--png-dir");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
      err << "kelvora-cli render: cannot make the folder " << folder << '\n';
      return 1;
    }
  }

  EnsureGuiApplication();
  const ScreenDpi dpi{96, 96};
  auto canvas = QtRasterCanvas::Create(PRINT_CANVAS_WIDTH, PrintCanvasHeight(dpi));
  DiscardingSink sink;
  if (!canvas) {
    prompt.Warn(Text(Msg::NoRenderMemory));
    return 1;
  }
  GraphicLabelRenderer renderer(*canvas, sink, prompt, dpi);
  // A sheet keeps each label's packed dots (16 bytes a column) until all are drawn; a folder
  // takes each label as it is drawn.
  std::vector<std::string> labels;
  for (int number : *numbers) {
    const Label label = MakeLabel(doc.Pages(), number, copy, settings);
    renderer.SetFormat(label.format);
    if (renderer.RenderGraphicLabel(label.row1, label.row2, label.code ? &*label.code : nullptr) !=
        Sent::Written) {
      return 1;
    }
    if (sheet) {
      labels.push_back(renderer.Last().columnGroups);
      continue;
    }
    const std::string path = folder + "/" + PagePictureName(number);
    std::string png;
    // Pictures to look at: each whole or absent, not each waited for on the disk.
    if (!EncodeRasterSheetPng({renderer.Last().columnGroups}, png) ||
        !WriteFileAtomically(path, png, nullptr, Durability::Unsynced)) {
      err << "kelvora-cli render: cannot write " << path << '\n';
      return 1;
    }
  }
  if (!sheet) return 0;
  std::string png;
  if (!EncodeRasterSheetPng(labels, png) || !WriteFileAtomically(*sheet, png)) {
    err << "kelvora-cli render: cannot write " << *sheet << '\n';
    return 1;
  }
  return 0;
}

}  // namespace kelvora
