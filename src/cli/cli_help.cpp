// The help of every command and what every command line has first: the language and the help.
#include <ostream>

#include "cli/commands.h"
#include "platform/language.h"

namespace kelvora {

// Built once, on the first call, as a function-local static and shared by every later call; the
// entries' order is the order the tool help lists the commands, and each name is what args[0] is
// compared with.
const std::vector<CommandHelp>& CommandHelpTable() {
  static const std::vector<CommandHelp> table = {
      {"dump", "kelvora-cli dump FILE.lab",
       "Reads a label project file and prints its settings and pages as one JSON object.\n"
       "Exit status 0 when at least one page was read, else 1."},
      {"build", "kelvora-cli build FILE.json -o OUT.lab",
       "Writes a label project file from the JSON that dump prints. A missing page key takes\n"
       "the value of a new page, \"number\" is ignored, missing settings take the start values."},
      {"expand",
       "kelvora-cli expand TEXT [--copy K] [--rows 1|2] [--mode graphic|text] [--measuring] "
       "[--raw]",
       "Splits page content into its rows and expands its escapes for copy K (default 0), as the\n"
       "label of that copy shows it. Prints {\"row1\":..,\"row2\":..,\"count\":N}, N being the\n"
       "number of labels of the content's sequence (0 without one). Content with a code adds\n"
       "\"code\":{\"kind\":..,\"module\":N,\"data\":..,\"place\":\"before\"|\"after\"},\n"
       "the data as the code of copy K carries it. The mode defaults to text."},
      {"fit",
       "kelvora-cli fit FILE.lab [--mode graphic|text] [--column NAME --text VALUE] "
       "[--screen-dpi N]",
       "Checks every page of FILE against the print head and its length, with VALUE proposed\n"
       "for column NAME (content, font, rows, direction, frame, spacing or length); without\n"
       "--column each page's own content. Prints {\"pages\":[{\"number\":..,\"fits\":..}]},\n"
       "with \"cut\" (the content cut to what fits) for the content column. The mode defaults\n"
       "to the file's; screen fonts are measured at N pixels per inch (default 96)."},
      {"import", "kelvora-cli import FILE [--into DOC.lab] [--after N] -o OUT.lab",
       "Imports FILE as the Import command does: a name ending in \"lab\" (any case) is read as a\n"
       "label project file, anything else as text, one page per line (UTF-8 or GBK). The pages\n"
       "go into an empty document with the start settings, or into the pages and settings of\n"
       "DOC.lab; after page N when given, else at the end. Writes OUT.lab and prints the count.\n"
       "Exit status 1 when nothing was imported (OUT.lab is then not written)."},
      {"import-table",
       "kelvora-cli import-table FILE [--sheet NAME|N] [--template TEXT] [--header] "
       "[--repeat-column X] [--into DOC.lab] [--after N] -o OUT.lab",
       "Makes one page of every non-empty row of a table: a CSV or TSV text file (delimiter and\n"
       "encoding recognised), an .xlsx workbook or an .ods spreadsheet, its first sheet or the\n"
       "sheet of that name or number (from 1). TEXT is the page content with column names in\n"
       "braces: letters ({A}, {C}-{D}) or, with --header, the first row's texts ({线号}), which\n"
       "then gives no page; {{ and }} are braces themselves, escapes such as \\n (second row)\n"
       "stay, a cell's backslashes are doubled. The default template is {A}. --repeat-column\n"
       "takes each page's repeat count (1 to 100) from column X. The pages take the format of a\n"
       "new page, or with --after that of page N, and go into an empty document with the start\n"
       "settings or into DOC.lab, after page N or at the end. Content that does not fit is cut\n"
       "as an edit would be, and counted. Writes OUT.lab and prints the summary. Exit status 1\n"
       "when nothing was imported (OUT.lab is then not written), 2 for a bad command line."},
      {"export", "kelvora-cli export DOC.lab [--selected 1,3,...] -o OUT.txt",
       "Writes the contents of all pages of DOC.lab, or of the listed ones (ranges such as 5-9\n"
       "too), to OUT.txt as the Export command does: one line per page, GBK, CR LF after each.\n"
       "Prints the count. A page whose content holds a line break is refused."},
      {"decode", "kelvora-cli decode STREAM.bin [--png-dir DIR]",
       "Splits printer bytes into commands, one line each: \"ESC X PAYLOAD\" for an escape\n"
       "command, \"TEXT\" and the bytes in hexadecimal for raw text (in pieces of at most 1024\n"
       "bytes), \"ESC B ...\" and then \"RASTER C\" (C label column groups) for a raster block.\n"
       "Bytes that cannot be decoded give \"ERROR offset N\" (decoding goes on at the next ESC)\n"
       "and exit status 1. With --png-dir every raster block becomes DIR/raster_NNNN.png, 128\n"
       "dots high (dot 0 on top), ink black. STREAM.bin is a file or a pipe, decoded as it is\n"
       "read in bounded memory; a device is refused (watch a port with vprinter)."},
      {"stream",
       "kelvora-cli stream FILE.lab -o OUT.bin [--mode text|graphic] [--selected 1,3,...] "
       "[--copies N] [--clear 0|1] [--data-only] [--replace-font ITEM] [--replace-all] "
       "[--answer yes|no] [--screen-dpi N]",
       "Writes exactly the bytes a print job of FILE would put on the printer's port, in order,\n"
       "without pacing. Material, diameter and print mode come from the file (--mode overrides\n"
       "the mode); copies 1, clear 1 and all pages unless --copies, --clear and --selected (page\n"
       "numbers and ranges such as 5-9) say\n"
       "otherwise; --data-only leaves out the final print command of a text job. Questions are\n"
       "answered with --answer (default yes). A page with a screen font in text mode gets ITEM\n"
       "(2mm半角, 2mm全角, 3mm半角, 3mm全角, 6mm半角 or 6mm全角) for itself, or with\n"
       "--replace-all for every such page; without --replace-font the dialog counts as closed\n"
       "(3 mm full width). Graphic mode measures screen fonts at N pixels per inch (default 96).\n"
       "Messages go to standard error. Exit status 1 when the job stopped early (OUT.bin then\n"
       "holds what was sent until then)."},
      {"render", "kelvora-cli render FILE.lab --page LIST [--copy K] -o OUT.png | --png-dir DIR",
       "Draws the dots of graphic-mode labels as the printer gets them: of each page of LIST\n"
       "(page numbers from 1 and ranges, 1,3,5-9), the label of copy index K of the page's\n"
       "sequence (default 0), 128 dots high (dot 0 on the top row), 8 columns per column group,\n"
       "ink black, as decode --png-dir draws a raster block. Material and diameter come from the\n"
       "file. With -o the labels stand one below the other in one picture, 8 blank rows apart\n"
       "(at most 1000 labels); with --png-dir each label is a picture of its own,\n"
       "DIR/page_NNNN.png, drawn and written one after the other in bounded memory. A page's\n"
       "code is drawn beside its text; one that cannot be printed is told (exit status 1)."},
      {"code", "kelvora-cli code KIND DATA [--module N]",
       "Prints the page content that holds a code of DATA beside the text, for scripts and\n"
       "table templates: \\[KIND:DATA\\] (\\[KIND,N:DATA\\] with a module size other than 4).\n"
       "KIND is datamatrix, datamatrix-rect, qr, microqr or code128; N the module size in dots\n"
       "(3 to 8, default 4). DATA is page text: sequence escapes such as \\A10120 count from\n"
       "label to label. Exit status 1 when the code of the first label cannot be printed (the\n"
       "reason on standard error), 2 for a bad command line."},
      {"print",
       "kelvora-cli print FILE.lab [the options of stream, without -o] [--port LPTn] "
       "[--device PATH|socket://HOST[:PORT]] [--handshake] | --queue NAME [--server HOST[:PORT]] "
       "[--wait]",
       "Prints FILE on the printer: opens the port (profile Printer/Name, or --port), runs the\n"
       "job through the writer thread with the pacing of the profile's SleepTime, and shows the\n"
       "progress and the watchdog's texts on standard error. --device stands for the port's\n"
       "device for this run (profile section Ports otherwise): a device path, or a print server\n"
       "as socket://HOST[:PORT] (port 9100 by default), which must take every byte before the\n"
       "job is done. --handshake ends the wait after each command as soon as it is written,\n"
       "without the pauses (for printers whose driver waits for them; profile\n"
       "Printer/Handshake=1). A port another job holds is refused. Ctrl+C stops the job after\n"
       "the label (in text mode the page) under way, so that the printer is never left inside\n"
       "one; a second Ctrl+C, or a printer that takes nothing for 3 seconds, stops it at once.\n"
       "The last line tells how the job ended (\"cancelled after label N of M\"); exit status\n"
       "130 after Ctrl+C, 1 when the port does not open, the printer connection fails or the\n"
       "job stops early.\n"
       "--queue NAME sends the job's stream to the CUPS queue NAME as raw data and prints the\n"
       "job's id (NAME-N) on standard output as soon as the queue has the job; with --wait it\n"
       "follows the job in the queue until it ends, and says when the queue is stopped and why\n"
       "(exit status 1 unless it was printed); Ctrl+C meanwhile cancels the job in the queue.\n"
       "The server is --server's, else CUPS_SERVER's, else the one of this machine; every call\n"
       "to it ends within 30 seconds."},
      {"vprinter", "kelvora-cli vprinter [--png-dir DIR]",
       "A virtual printer: opens a pseudo-terminal in raw mode, prints its device path, and\n"
       "decodes what arrives there, live, as decode does, until interrupted (Ctrl+C): the lines\n"
       "are those decode gives for the same bytes, however they came (raw text shows when the\n"
       "next command starts). Point a port at the path (profile section Ports, or print\n"
       "--device) to see what a job sends. Exit status 1 when something could not be decoded."},
  };
  return table;
}

// Prints the usage and summary of the entry whose name matches; the whole table is scanned, so a
// name that is not there prints nothing.
void PrintCommandHelp(const std::string& name, std::ostream& out) {
  for (const CommandHelp& c : CommandHelpTable()) {
    if (name == c.name) out << "usage: " << c.usage << "\n\n" << c.summary << '\n';
  }
}

namespace {

// The tool help lists only each command's usage line, in table order, then tells how to get one
// command's help and how --lang chooses the language.
void PrintToolHelp(std::ostream& out) {
  out << "usage: kelvora-cli COMMAND [ARGS...]\n\n"
         "The cable and tube marking printer's tools without a window.\n\n"
         "Commands:\n";
  for (const CommandHelp& c : CommandHelpTable()) out << "  " << c.usage << '\n';
  out << "\nkelvora-cli COMMAND --help tells more about one command.\n"
         "kelvora-cli --lang zh_CN|en COMMAND ... speaks Chinese or English (messages, questions "
         "and\n"
         "the words of the label files as shown) whatever the locale and the profile's\n"
         "Settings/Language say.\n";
}

// Looks for --help or -h among a command's arguments only up to a "--", after which arguments are
// data: for "expand -- --help" the page text is "--help" and no help is shown.
bool WantsHelp(const Args& args) {
  for (const std::string& a : args) {
    if (a == "--") break;  // a page text or file name from here on
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace

// Takes every --lang NAME and --lang=NAME before a "--" out of `args`, leaving the rest in order;
// when the option appears more than once the last one sets `language`. Fails with the reason when
// --lang is the last argument or the name is unknown, and by then earlier occurrences may already
// be removed.
bool TakeLanguageOption(Args& args, std::optional<Language>& language, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    std::string name;
    size_t taken = 1;
    // The separated form takes the next argument as the name, so two arguments are removed.
    if (args[i] == "--lang") {
      if (i + 1 >= args.size()) {
        error = "--lang needs a language: zh_CN or en";
        return false;
      }
      name = args[i + 1];
      taken = 2;
    } else if (args[i].rfind("--lang=", 0) == 0) {
      // 7 is the length of "--lang=", so the name is everything after the equals sign.
      name = args[i].substr(7);
    } else {
      continue;
    }
    language = ParseLanguageName(name);
    if (!language) {
      error = "unknown language '" + name + "' (zh_CN or en)";
      return false;
    }
    // Removing the option shifts the following argument into slot i: {"--lang", "en", "dump",
    // "a.lab"} becomes {"dump", "a.lab"} with language en.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    // Stepping back makes the loop's ++i look at slot i again; at i == 0 the unsigned index wraps
    // to its largest value and ++i wraps it back to 0.
    --i;
  }
  return true;
}

// Handles what every command line shares before a command runs: the language option, the tool help
// and the help of a known command. A value means the tool is done and is its exit status; nullopt
// means the command in args[0] should run, with --lang already removed from `args`.
std::optional<int> RunCliFront(Args& args, std::ostream& out, std::ostream& err) {
  std::optional<Language> language;
  std::string error;
  if (!TakeLanguageOption(args, language, error)) {
    err << "kelvora-cli: " << error << '\n';
    return 2;
  }
  // The language is set only when --lang was given; otherwise the one already set stays.
  if (language) SetLanguage(*language);
  // No command at all is a usage error, so the help goes to standard error with status 2; an
  // explicit help request goes to standard output with status 0.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintToolHelp(args.empty() ? err : out);
    return args.empty() ? 2 : 0;
  }
  // Only the command's own arguments are searched for a help request, args[0] being the command
  // name.
  const Args rest(args.begin() + 1, args.end());
  if (WantsHelp(rest)) {
    // Help is given only for a name in the table; an unknown command with --help falls through to
    // nullopt like any other command line.
    for (const CommandHelp& c : CommandHelpTable()) {
      if (args[0] == c.name) {
        PrintCommandHelp(args[0], out);
        return 0;
      }
    }
  }
  return std::nullopt;
}

// Reports the unknown name, then the full tool help, both on standard error, and returns 2, the
// status of a bad command line here.
int UnknownCommand(const std::string& name, std::ostream& err) {
  err << "kelvora-cli: unknown command '" << name << "'\n";
  PrintToolHelp(err);
  return 2;
}

}  // namespace kelvora
