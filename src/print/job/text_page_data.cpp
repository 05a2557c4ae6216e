/*
 * Turns one text-mode page into printer commands. SendTextPage sends the page's format commands,
 * resolving a screen font through the job's FontReplacementMemory, and then hands the content to
 * SendTextContent. SendTextContent walks the content byte by byte, collecting plain characters in
 * a pending buffer. That buffer is flushed before any command that must follow them, such as the
 * row break or a sequence from SendSequenceCommand. The font size helpers map a font to its ESC S
 * digit value.
 */
#include "print/job/text_page_data.h"

#include "document/label_format.h"
#include "document/print_settings.h"
#include "document/vocabulary.h"
#include "layout/page_escape.h"
#include "platform/messages.h"
#include "platform/text_util.h"
#include "print/job/font_replace.h"
#include "print/stream/printer_commands.h"

namespace kelvora {
namespace {

// The length column as the printer takes it: automatic, centred with its length, or left-aligned
// with its length and the margin digit.
PrinterCommand LengthCommand(const LengthSpec& length) {
  switch (length.align) {
    case LengthAlign::Centre:
      return CentredLengthCommand(length.lengthMm);
    case LengthAlign::Left:
      // The margin becomes one ASCII digit, '0' + marginMm, so margins 0 to 9 give '0' to '9'.
      return LeftLengthCommand(length.lengthMm, static_cast<char>('0' + length.marginMm));
    default:
      return AutoLengthCommand();
  }
}

}  // namespace

int TextFontSize(std::string_view fontText, bool fullWidth) {
  // Only the first of the last five bytes decides; a text of five bytes or fewer uses its first
  // byte, and an empty text counts as 3 mm.
  const std::string_view tail =
      fontText.size() > 5 ? fontText.substr(fontText.size() - 5) : fontText;
  const char first = tail.empty() ? '\0' : tail.front();
  const int base = first == '2' ? 0 : first == '6' ? 4 : 2;
  // 2 mm, 3 mm and 6 mm give 0, 2 and 4, and full width adds 1, so a 6 mm full-width font gives 5.
  return base + (fullWidth ? 1 : 0);
}

int PrinterFontSize(const PrinterFont& font) {
  const int base = font.heightMm == 2 ? 0 : font.heightMm == 6 ? 4 : 2;
  return base + (font.fullWidth ? 1 : 0);
}

Sent SendTextPage(const PageRef& page, FontReplacementMemory& memory, CommandSink& sink,
                  JobDialog& dialog, bool tellChinese) {
  auto fails = [&sink](const PrinterCommand& c) { return SendCommand(sink, c) != Sent::Written; };
  const LabelFormat& format = page.Format();
  // The printer keeps a page's settings until its end: a page cut short would lend them, and
  // half its text, to the next job's first page.
  SinkUnit unit(sink);
  if (fails(DirectionCommand(format.direction))) return Sent::Stop;
  if (fails(FrameCommand(format.frame))) return Sent::Stop;

  int fontSize = 0;
  if (format.font.printer) {
    fontSize = PrinterFontSize(*format.font.printer);
  } else if (!memory.replaceAll) {
    // A screen font: the printer has none, the user picks one of its own.
    const FontReplaceResult r = FontReplaceOutcome(dialog.AskReplacementFont());
    memory.font = r.font;
    memory.fullWidth = r.fullWidth;
    // With replaceAll kept, later pages of this job reuse this font without asking again.
    memory.replaceAll = r.replaceAll;
    fontSize = TextFontSize(memory.font, memory.fullWidth);
  } else {
    fontSize = TextFontSize(memory.font, memory.fullWidth);
  }
  if (fails(FontSizeCommand(fontSize))) return Sent::Stop;

  if (fails(RowsCommand(format.rows))) return Sent::Stop;
  if (fails(SpacingCommand(format.spacing))) return Sent::Stop;
  if (fails(LengthCommand(format.length))) return Sent::Stop;
  if (fails(RepeatCommand(0))) return Sent::Stop;
  if (fails(RepeatCommand(format.repeat))) return Sent::Stop;
  // The dialog also serves as the prompt that tells of dropped bytes.
  if (SendTextContent(page[PageColumn::Content], format.rows, sink, dialog, tellChinese) !=
      Sent::Written) {
    return Sent::Stop;
  }
  return fails(PageEndCommand()) ? Sent::Stop : unit.Done();
}

SequenceSent SendSequenceCommand(std::string& pending, char fill, std::string_view digits,
                                 char letter, CommandSink& sink) {
  if (digits.size() != 4) return SequenceSent::NotASequence;
  char d[4];
  for (size_t k = 0; k < 4; ++k) d[k] = AsciiUpper(digits[k]);
  const char kind = AsciiUpper(letter);
  int base = 0;
  if (kind == 'A') {
    for (char c : d) {
      if (!IsAsciiDigit(c)) return SequenceSent::NotASequence;
    }
    base = 10;
  } else if (kind == 'H') {
    for (char c : d) {
      if (!IsAsciiHexDigit(c)) return SequenceSent::NotASequence;
    }
    base = 16;
  } else {
    return SequenceSent::NotASequence;
  }
  // The first two digits give the start and the last two the end: "0512" with A gives 5 .. 12, and
  // "0A1F" with H gives 10 .. 31.
  const int start = base * HexDigitValue(d[0]) + HexDigitValue(d[1]);
  const int end = base * HexDigitValue(d[2]) + HexDigitValue(d[3]);
  // Pending text goes first so that it prints before the numbers; it is sent even when empty.
  if (SendCommand(sink, CMD_RAW_TEXT, pending) != Sent::Written) return SequenceSent::Stop;
  const PrinterCommand seq =
      base == 10 ? DecimalSequenceCommand(fill, start, end) : HexSequenceCommand(fill, start, end);
  if (SendCommand(sink, seq) != Sent::Written) return SequenceSent::Stop;
  pending.clear();
  return SequenceSent::Written;
}

Sent SendTextContent(std::string_view t, int rows, CommandSink& sink, Prompt& prompt,
                     bool tellChinese) {
  std::string pending;
  bool rowBreakSent = false;
  bool sequenceSent = false;  // one sequence of any kind per page
  bool toldChinese = !tellChinese;
  bool toldControls = false;
  bool addedPrinterChar = false;
  auto sendPending = [&] { return SendCommand(sink, CMD_RAW_TEXT, pending); };

  size_t i = 0;
  while (i < t.size()) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b == '\\') {
      // A backslash as the last byte has nothing to escape, so it is sent as a character and the
      // text ends there.
      if (i + 1 == t.size()) {
        pending.push_back('\\');
        return sendPending();
      }
      // The third argument turns false once a sequence or letter sequence has gone out, as a page
      // takes one sequence of any kind.
      const EscapeScan e = ScanEscape(t, i, !sequenceSent, PrintMode::Text);
      switch (e.kind) {
        case Escape::RowBreak:
          // Only a two-row page splits, and only at its first row break; any other row break
          // escape stays in the text as its two bytes.
          if (rows == 2 && !rowBreakSent) {
            if (sendPending() != Sent::Written ||
                SendCommand(sink, RowBreakCommand()) != Sent::Written) {
              return Sent::Stop;
            }
            pending.clear();
            rowBreakSent = true;
          } else {
            pending.append(t.substr(i, 2));
          }
          i += 2;
          continue;
        case Escape::Sequence: {
          const SequenceSent r =
              SendSequenceCommand(pending, t[i + 2], t.substr(i + 3, 4), t[i + 1], sink);
          if (r == SequenceSent::Stop) return Sent::Stop;
          // A sequence escape spans 7 bytes: backslash, letter, fill and four digits. NotASequence
          // falls through, and the backslash is then sent as a character.
          if (r == SequenceSent::Written) {
            sequenceSent = true;
            i += 7;
            continue;
          }
          break;
        }
        case Escape::Letters:
          if (sendPending() != Sent::Written) return Sent::Stop;
          if (SendCommand(sink, LetterSequenceCommand(t[i + 2], t[i + 3])) != Sent::Written) {
            return Sent::Stop;
          }
          pending.clear();
          sequenceSent = true;
          i += 4;
          continue;
        case Escape::PrinterChar:
          // The four-byte escape becomes the one byte that PrinterCharCode gives for it.
          pending.push_back(static_cast<char>(PrinterCharCode(t, i)));
          addedPrinterChar = true;
          i += 4;
          continue;
        case Escape::Backslash:
          pending.push_back('\\');
          i += 2;
          continue;
        case Escape::Code:
          // The printer's fonts draw no code; a text job with codes is refused before it starts
          // (text_mode_codes.h), so the form is never sent as characters.
          i += e.length;
          continue;
        case Escape::Other:
          break;
      }
      // Not an escape the printer takes: the backslash goes as a character and the byte after
      // it is read as ordinary text.
      pending.push_back('\\');
      ++i;
      continue;
    }
    // A lead byte from 0x81 up is dropped together with its trail byte; the message is shown once
    // per call, or never when tellChinese is false.
    if (b >= 0x81) {
      if (!toldChinese) {
        toldChinese = true;
        prompt.Inform(Text(Msg::ChineseDropped));
      }
      i += 2;
      continue;
    }
    // Control bytes are dropped one at a time and told once per call.
    if (b < 0x20) {
      if (!toldControls) {
        toldControls = true;
        prompt.Inform(Text(Msg::ControlsDropped));
      }
      ++i;
      continue;
    }
    pending.push_back(static_cast<char>(b));
    ++i;
  }
  // With nothing pending and no printer char added, no final raw text command is sent, so an empty
  // text adds none.
  if (pending.empty() && !addedPrinterChar) return Sent::Written;
  return sendPending();
}

}  // namespace kelvora
