// Graphic-mode labels as the printer would get their dots, drawn as a picture.
#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_numbers.h"
#include "document/label_document.h"
#include "document/label_file.h"
#include "layout/label_code.h"
#include "layout/page_text.h"
#include "platform/atomic_file.h"
#include "platform/messages.h"
#include "print/job/graphic_page_data.h"
#include "print/job/raster_dots.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_raster_canvas.h"
#include "qtplatform/raster_png.h"

namespace kelvora {

int RunRender(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  CliOptions o;
  std::string error;
  int copy = 0;
  if (!o.Parse(args, {"--page", "--copy", "-o"}, {}, error) || o.Positional().size() != 1 ||
      !o.Value("--page") || !o.Value("-o") || !o.Int("--copy", 0, 0, 1 << 20, copy, error)) {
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
  PrintSettings settings = doc.Settings();
  settings.m_nPrintMode = PRINTMODE_GRAPHIC;

  // The rows of copy K of every page, before anything is drawn.
  struct Label {
    PrintFormat format;
    std::string row1, row2;
    std::optional<LabelCode> code;
  };
  std::vector<Label> labels;
  for (int number : *numbers) {
    const LabelPage& page = doc.Pages().Page(number - 1);
    Label label{MakePrintFormat(page, settings), page[PAGECOL_CONTENT], "", std::nullopt};
    label.format.m_nRepeat = 1;  // the picture of a label, however often it is repeated
    const int count = std::max(1, SplitPageRows(label.row1, label.row2, label.format.m_nRows, copy,
                                                false, {PRINTMODE_GRAPHIC, false}, nullptr));
    if (copy >= count) {
      err << "kelvora-cli render: page " << number << " has " << count
          << (count == 1 ? " label: --copy takes 0" : " labels: --copy takes 0 to ")
          << (count == 1 ? "" : std::to_string(count - 1)) << '\n';
      return 2;
    }
    if (const auto code = FindPageCode(page[PAGECOL_CONTENT], PRINTMODE_GRAPHIC)) {
      MadeCode made = MakeLabelCode(*code, copy);
      if (!made.code) {
        prompt.Warn(Format(Msg::CodeRefusedOnLabel, std::to_string(number).c_str(), copy + 1,
                           made.refusal.c_str()));
        return 1;
      }
      label.code = std::move(made.code);
    }
    labels.push_back(std::move(label));
  }

  EnsureGuiApplication();
  const ScreenDpi dpi{96, 96};
  auto canvas = QtRasterCanvas::Create(PRINT_CANVAS_WIDTH, PrintCanvasHeight(dpi));
  CollectingSink sink;
  if (!canvas) {
    prompt.Warn(Text(Msg::NoRenderMemory));
    return 1;
  }
  GraphicLabelRenderer renderer(*canvas, sink, prompt, dpi);
  std::vector<RasterDots> pictures;
  for (const Label& label : labels) {
    renderer.SetFormat(label.format);
    if (renderer.RenderGraphicLabel(label.row1, label.row2, label.code ? &*label.code : nullptr) !=
        0) {
      return 1;
    }
    pictures.push_back(UnpackRasterGroups(renderer.Last().columnGroups));
  }

  std::string png;
  const std::string output = *o.Value("-o");
  if (!EncodeRasterPng(pictures, png) || !WriteFileAtomically(output, png)) {
    err << "kelvora-cli render: cannot write " << output << '\n';
    return 1;
  }
  return 0;
}

}  // namespace kelvora
