/*
 * Turns a stored cell into the text the list shows. In any language but English the cell comes
 * back unchanged; in English the fixed vocabulary words are swapped for the English messages.
 * Whole-cell words are looked up in a table by column and exact text. The Length column's
 * alignment words are matched as a prefix and the Font column's last field as a suffix, so the
 * numbers around them stay as stored. Anything unmatched is returned as it is.
 */
#include "document/shown_text.h"

#include <string_view>

#include "document/label_page.h"
#include "document/vocabulary.h"
#include "platform/language.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

struct Word {
  int column;
  const char* stored;  // GBK
  Msg shown;
};

// Each stored word goes with the one column it may appear in: a match needs both the column and
// the whole cell, so the same text in another column is not translated.
constexpr Word kWords[] = {
    {PageColumn::Direction, gbk::DIR_HORZ_HORZ, Msg::WordHorizontal},
    {PageColumn::Direction, gbk::DIR_VERT_VERT, Msg::WordVertical},
    {PageColumn::Direction, gbk::DIR_VERT_HORZ, Msg::WordAcross},
    {PageColumn::Frame, gbk::FRAME_NONE_TEXT, Msg::WordFrameNone},
    {PageColumn::Frame, gbk::FRAME_BOX_TEXT, Msg::WordFrameSquare},
    {PageColumn::Frame, gbk::FRAME_ROUND_TEXT, Msg::WordFrameRound},
    {PageColumn::Frame, gbk::FRAME_POINTED_TEXT, Msg::WordFramePointed},
    {PageColumn::Frame, gbk::FRAME_LEFT_POINTED_TEXT, Msg::WordFrameLeftPointed},
    {PageColumn::Frame, gbk::FRAME_RIGHT_POINTED_TEXT, Msg::WordFrameRightPointed},
    {PageColumn::Spacing, gbk::SPACING_NARROW_TEXT, Msg::WordNarrow},
    {PageColumn::Spacing, gbk::SPACING_MEDIUM_TEXT, Msg::WordMedium},
    {PageColumn::Spacing, gbk::SPACING_WIDE_TEXT, Msg::WordWide},
    {PageColumn::Length, gbk::LENGTH_AUTO_TEXT, Msg::WordAuto},
};

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The English words are ASCII, so they are GBK as they stand.
std::string EnglishCell(int column, const std::string& stored) {
  switch (column) {
    case PageColumn::Direction:
    case PageColumn::Frame:
    case PageColumn::Spacing:
    case PageColumn::Length:
      for (const Word& w : kWords) {
        if (w.column == column && stored == w.stored) return Text(w.shown, Language::English);
      }
      // Direction, Frame and Spacing have whole words only; only Length goes on to look for its
      // alignment prefixes.
      if (column != PageColumn::Length) return stored;
      // "居中,30" and "左齐,30,3": the alignment word, then the numbers.
      if (StartsWith(stored, gbk::LENGTH_CENTRE_TEXT)) {
        // sizeof less one is the word's length without its terminating zero, so the rest after the
        // word, such as ",30" or ",30,3", is kept as stored.
        return Text(Msg::WordCenter, Language::English) +
               stored.substr(sizeof gbk::LENGTH_CENTRE_TEXT - 1);
      }
      if (StartsWith(stored, gbk::LENGTH_LEFT_TEXT)) {
        return Text(Msg::WordLeft, Language::English) +
               stored.substr(sizeof gbk::LENGTH_LEFT_TEXT - 1);
      }
      return stored;
    case PageColumn::Font:
      // A printer font's last field: "3mm全" is "3mm full".
      if (EndsWith(stored, gbk::MM_HALF)) {
        // The part before the suffix, such as "3", stays; only the trailing word is replaced.
        return stored.substr(0, stored.size() - (sizeof gbk::MM_HALF - 1)) +
               Text(Msg::WordMmHalf, Language::English);
      }
      if (EndsWith(stored, gbk::MM_FULL)) {
        return stored.substr(0, stored.size() - (sizeof gbk::MM_FULL - 1)) +
               Text(Msg::WordMmFull, Language::English);
      }
      return stored;
    // Every other column, the page content among them, is shown exactly as stored.
    default:
      return stored;
  }
}

}  // namespace

std::string ShownCellText(int column, const std::string& stored) {
  // Outside English nothing is looked up at all.
  if (CurrentLanguage() != Language::English) return stored;
  return EnglishCell(column, stored);
}

}  // namespace kelvora
