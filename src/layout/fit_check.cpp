#include "layout/fit_check.h"
#include "document/length_spec.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "document/label_format.h"
#include "document/page_attributes.h"
#include "layout/label_code.h"
#include "layout/page_chars.h"
#include "layout/page_text.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

struct Row {
  std::string expanded;
  std::string raw;
  int chars = 0;
  int bytes = 0;
};

struct Geometry {
  int length = LAYOUT_AUTO_LENGTH;  // L
  int margin = 0;                   // M
  int frame = 0;                    // F
  int gap = 0;                      // S
  CharMetrics m;
  TextDirection direction = TextDirection::Horizontal;
  PrintMode printMode = PrintMode::Text;
  int code = 0;  // the code's length along the tape, quiet zones included

  // Wide: a long row of a large font passes the integer's range.
  int64_t Run(const Row& r) const {
    const int64_t c = r.chars, b = r.bytes;
    return (2 * c - b) * m.singleWidth + (b - c) * m.doubleWidth + (c - 1) * gap;
  }
  int ColumnWidth(const Row& r) const { return r.chars == r.bytes ? m.singleWidth : m.doubleWidth; }
};

// Returns the page's label count.
int SplitRows(const std::string& content, int rows, PrintMode printMode, Row& r1, Row& r2) {
  const TextRules measuring{printMode, true};
  r1.expanded = content;
  r2.expanded.clear();
  const int labels = SplitPageRows(r1.expanded, r2.expanded, rows, 0, false, measuring, nullptr);
  r1.raw = content;
  r2.raw.clear();
  SplitPageRows(r1.raw, r2.raw, rows, 0, true, measuring, nullptr);
  for (Row* r : {&r1, &r2}) {
    r->chars = CountChars(r->expanded, printMode);
    r->bytes = static_cast<int>(r->expanded.size());
  }
  return labels;
}

bool RowFits(const Geometry& g, const Row& r) {
  switch (g.direction) {
    case TextDirection::Horizontal:
      return g.frame + g.Run(r) + g.code + g.margin + LAYOUT_END_ALLOWANCE <= g.length;
    case TextDirection::Vertical:
      return g.frame + int64_t{r.chars} * g.m.height + g.code + g.margin + LAYOUT_END_ALLOWANCE <=
             g.length;
    case TextDirection::VerticalHorizontal:
      return g.Run(r) <= LAYOUT_MAX_HEIGHT;
    default:
      return true;
  }
}

bool AcrossFits(const Geometry& g, int rows, const Row& r1, const Row& r2) {
  switch (g.direction) {
    case TextDirection::Horizontal:
      return int64_t{rows == 2 ? 2 : 1} * g.m.height <= LAYOUT_MAX_HEIGHT;
    case TextDirection::Vertical:
      return rows == 2 ? int64_t{g.ColumnWidth(r1)} + g.ColumnWidth(r2) + g.gap <= LAYOUT_MAX_HEIGHT
                       : g.ColumnWidth(r1) <= LAYOUT_MAX_HEIGHT;
    default:
      return true;
  }
}

// How many characters of the expanded row fit: a walk that adds each advance until the limit.
int CharsThatFit(const Geometry& g, const std::string& row) {
  int64_t p, limit;
  if (g.direction == TextDirection::Vertical) {
    // A zero height (a measured font of size 0) would divide by zero; nothing more can be cut.
    if (g.m.height <= 0) return 0;
    return static_cast<int>(std::max<int64_t>(
        0, (int64_t{g.length} - g.frame - LAYOUT_END_ALLOWANCE - g.margin - g.code) / g.m.height));
  }
  if (g.direction == TextDirection::VerticalHorizontal) {
    p = 0;
    limit = LAYOUT_MAX_HEIGHT;
  } else {
    p = g.frame + g.margin + LAYOUT_END_ALLOWANCE + g.code;
    limit = g.length;
  }
  int n = 0;
  if (p >= limit) return 0;
  for (size_t i = 0; i < row.size();) {
    std::string_view ch = CharAt(row, i, g.printMode);
    p += ch.size() == 2 ? g.m.doubleWidth : g.m.singleWidth;
    if (p > limit) break;
    p += g.gap;
    ++n;
    if (p >= limit) break;
    i += ch.size();
  }
  return n;
}

// The content cut so that its rows fit: each raw row cut to the characters that fit.
std::string CutContent(const Geometry& g, const std::string& content, int rows) {
  Row r1, r2;
  SplitRows(content, rows, g.printMode, r1, r2);
  const TextRules rules{g.printMode, false};
  int seqCount = 0;
  std::string cut = KeepVisibleChars(r1.raw, CharsThatFit(g, r1.expanded), false, seqCount, rules);
  if (rows == 2) {
    // The first row may end as the content did, with half an escape or a character.
    CloseRowBeforeBreak(cut, g.printMode);
    cut += "\\n";
    // The second row as it reads after the cut first row: a sequence cut away there lets the
    // second row's own sequence count, and that changes what fits.
    int firstCount = seqCount;
    const std::string second =
        ExpandPageText(r2.raw, 0, firstCount, true, TextRules{g.printMode, true});
    cut += KeepVisibleChars(r2.raw, CharsThatFit(g, second), true, seqCount, rules);
  }
  return cut;
}

}  // namespace

bool CheckPageFits(const PageRef& page, int column, const std::string& proposed,
                   PrintMode printMode, CharMetricsSource& metrics, std::string* cut,
                   std::string* codeRefusal) {
  if (page[PageColumn::Content].empty()) return true;

  // The page's format with the proposed text in its column, read as every reader reads it.
  const bool contentProposed = column == PageColumn::Content;
  const std::string& content = contentProposed ? proposed : page[PageColumn::Content];
  std::optional<LabelFormat> changed;
  if (column >= PageColumn::Font && column <= PageColumn::Repeat) {
    changed = page.Format();
    ReadFormatColumn(*changed, column, proposed);
  }
  const LabelFormat& f = changed ? *changed : page.Format();
  const int rows = f.rows;
  Geometry g;
  g.printMode = printMode;
  g.direction = f.direction;
  if (f.length.align == LengthAlign::Centre || f.length.align == LengthAlign::Left) {
    g.length = f.length.lengthMm * 10;
    g.margin = f.length.align == LengthAlign::Left ? f.length.marginMm * 10 : 0;
  }
  g.m = GetCharMetrics(f.font, g.direction, metrics);
  g.frame = f.frame != FrameShape::None ? LAYOUT_FRAME_ALLOWANCE : 0;
  g.gap = SpacingGap(f.spacing);

  Row r1, r2;
  const int labels = SplitRows(content, rows, printMode, r1, r2);

  // A code stands beside the text: every label's code must be one that prints, no higher than
  // the band and no longer than the page leaves room for.
  const std::optional<PageCode> code = FindPageCode(content, printMode);
  if (code) {
    const PageCodeCheck check = CheckPageCode(content, labels, printMode);
    std::string refusal = check.refusal;
    if (refusal.empty()) {
      g.code = DotsToTenths(check.widthDots);
      if (int64_t{g.frame} + g.code + g.margin + LAYOUT_END_ALLOWANCE > g.length) {
        refusal = Format(Msg::CodeLongerThanPage,
                         (std::to_string(g.code / 10) + "." + std::to_string(g.code % 10)).c_str());
      }
    }
    if (!refusal.empty()) {
      if (codeRefusal != nullptr) *codeRefusal = refusal;
      // Cut: the text as it fits without the code, which goes.
      if (column == PageColumn::Content && cut != nullptr) {
        g.code = 0;
        *cut = CutContent(g, ContentWithoutCode(content, *code), rows);
      }
      return false;
    }
  }

  bool fits = RowFits(g, r1) && (rows != 2 || RowFits(g, r2)) && AcrossFits(g, rows, r1, r2);
  if (fits) return true;

  if (column == PageColumn::Content && cut != nullptr) {
    *cut = CutContent(g, content, rows);
    // The code is kept whole, where it stood: first, or after the text.
    if (code && !HasPageCode(*cut, printMode)) {
      const std::string form = content.substr(code->at, code->length);
      if (!code->before) CloseRowBeforeBreak(*cut, printMode);
      *cut = ContentWithCode(*cut, form, code->before);
    }
  }
  return false;
}

}  // namespace kelvora
