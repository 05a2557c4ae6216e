/*
 * Builds a strings resource as text, one "KEY" = "TEXT"; line per entry, for the web page and the
 * attribute names. In Chinese it starts from the ready-made Chinese strings for PAPPL's own texts;
 * in English it starts empty. The marker's own keys are appended after that. Their texts come from
 * the message catalogue, the material and media tables, or inline pairs picked by choose.
 */
#include "printer/web_strings.h"

#include "document/material_table.h"
#include "platform/messages.h"
#include "printer/marker_driver.h"
#include "printer/marker_media.h"
#include "printer/web_strings_zh.h"

namespace kelvora {
namespace {

// A text as a strings file writes it: quotes and backslashes escaped.
std::string Quoted(const std::string& text) {
  // A newline becomes a space so every entry stays on one line. A quote or backslash gets a
  // backslash in front, so a"b is written as "a\"b".
  std::string q = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') q += '\\';
    q += c == '\n' ? ' ' : c;
  }
  return q + "\"";
}

void Add(std::string& out, const std::string& key, const std::string& text) {
  out += Quoted(key) + " = " + Quoted(text) + ";\n";
}

// Indexed by the same row number as ReplaceFontKeyword, so the order here must match its rows.
constexpr Msg kFontItems[] = {Msg::FontItem2mmHalf, Msg::FontItem2mmFull, Msg::FontItem3mmHalf,
                              Msg::FontItem3mmFull, Msg::FontItem6mmHalf, Msg::FontItem6mmFull};

}  // namespace

std::string WebStrings(Language language) {
  const bool zh = language == Language::Chinese;
  std::string out = zh ? std::string(kPapplChineseStrings) : std::string();
  auto choose = [zh](const char* chinese, const char* english) { return zh ? chinese : english; };

  Add(out, "/",
      choose("<p>Kelvora 打号机的网络打印机：状态、作业、材料和打印节奏。</p>",
             "<p>Kelvora markers as network printers: status, jobs, media and pace.</p>"));
  Add(out, "media-source.main-roll", choose("主料卷", "Main roll"));
  Add(out, "printer-state-reasons.media-empty", Text(Msg::HintPaperOut, language));
  Add(out, "printer-state-reasons.offline", Text(Msg::HintOffLine, language));
  Add(out, "printer-state-reasons.other", Text(Msg::StatusStalled, language));

  // Runs until MaterialMediaType returns null, so the number of entries comes from the material
  // table, not from a constant.
  for (int m = 0; MaterialMediaType(m) != nullptr; ++m) {
    Add(out, std::string("media-type.") + MaterialMediaType(m), MaterialName(m, language));
  }
  for (const std::string& size : MarkerMediaNames()) {
    const std::string text = MediaSizeText(size, language);
    // A size with no text in this language gets no entry.
    if (!text.empty()) Add(out, "media." + size, text);
  }

  Add(out, ATTR_MODE, choose("标签文件打印方式", "Label file mode"));
  Add(out, std::string(ATTR_MODE) + ".auto", choose("按文件", "As saved in the file"));
  Add(out, std::string(ATTR_MODE) + ".text", Text(Msg::JobModeText, language));
  Add(out, std::string(ATTR_MODE) + ".graphic", Text(Msg::JobModeGraphic, language));
  Add(out, ATTR_CLEAR, choose("打印前清空打印机内容", "Clear the printer first"));
  Add(out, ATTR_DATA_ONLY, choose("只输出页面数据不打印", "Send page data only, do not print"));
  Add(out, ATTR_REPLACE_FONT, Text(Msg::FontReplaceTitle, language));
  Add(out, std::string(ATTR_REPLACE_FONT) + ".none",
      choose("不替换（3mm全角）", "None chosen (3 mm Full Width)"));
  // Each keyword is paired with the font item at the same row.
  for (int row = 0; ReplaceFontKeyword(row) != nullptr; ++row) {
    Add(out, std::string(ATTR_REPLACE_FONT) + "." + ReplaceFontKeyword(row),
        Text(kFontItems[row], language));
  }
  Add(out, ATTR_SLEEP_TIME, choose("每条命令后的等待（毫秒）", "Pause after each command (ms)"));
  Add(out, ATTR_HANDSHAKE,
      choose("握手（打印机自己控制节奏）", "Hand-shake (the printer paces itself)"));
  return out;
}

}  // namespace kelvora
