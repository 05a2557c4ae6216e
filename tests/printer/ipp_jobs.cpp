/*
 * Helpers that drive a test printer server through IPP. Each one builds a request script of
 * OPERATION, GROUP, ATTR, STATUS and DISPLAY lines with the common operation attributes of kHead,
 * then runs it with server.Ipp against the printer's URI. The attributes printed by the DISPLAY
 * lines are read back with DisplayedAttributes, or with regexes where one reply holds several
 * jobs. On failure, PrintFile returns 0, GetJob returns empty strings and SetPrinter returns the
 * tool output.
 */
#include "ipp_jobs.h"

#include <regex>
#include <sstream>
#include <thread>

namespace kelvora::testing {
namespace {

using namespace std::chrono_literals;

// The operation attributes every request here starts with. The printer URI is the variable $uri,
// not a literal.
const char kHead[] =
    "  GROUP operation-attributes-tag\n"
    "  ATTR charset attributes-charset utf-8\n"
    "  ATTR naturalLanguage attributes-natural-language en\n"
    "  ATTR uri printer-uri $uri\n"
    "  ATTR name requesting-user-name tester\n";

// Indents each attribute line by two spaces to sit inside its group and ends it with a newline.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

}  // namespace

int PrintFile(const PrinterServer& server, const std::string& printer, const std::string& file,
              const std::string& format, const std::vector<std::string>& attributes,
              std::string* why) {
  std::string test = "{\n  OPERATION Print-Job\n" + std::string(kHead) +
                     "  ATTR mimeMediaType document-format $format\n";
  // A job-attributes group is written only when there are attributes to put in it.
  if (!attributes.empty()) test += "  GROUP job-attributes-tag\n" + Lines(attributes);
  // The document comes from the $filename variable, and the reply must be successful-ok. DISPLAY
  // job-id puts the new id in the output, where it is parsed below.
  test += "  FILE $filename\n  STATUS successful-ok\n  DISPLAY job-id\n}\n";
  const ToolResult r =
      server.Ipp(server.PrinterUri(printer), test, {{"format", format}, {"filename", file}});
  const auto attrs = DisplayedAttributes(r.output);
  // 0 means no job: either the run failed or no job-id came back. The tool output then goes to why
  // when the caller gave one.
  if (r.status != 0 || attrs.count("job-id") == 0) {
    if (why != nullptr) *why = r.output;
    return 0;
  }
  return std::stoi(attrs.at("job-id"));
}

JobState GetJob(const PrinterServer& server, const std::string& printer, int job) {
  const std::string test = "{\n  OPERATION Get-Job-Attributes\n" + std::string(kHead) +
                           "  ATTR integer job-id " + std::to_string(job) +
                           "\n  STATUS successful-ok\n  DISPLAY job-state\n"
                           "  DISPLAY job-state-reasons\n  DISPLAY job-state-message\n}\n";
  // An attribute missing from the reply becomes an empty string, so a failed query gives an empty
  // state.
  const auto attrs = DisplayedAttributes(server.Ipp(server.PrinterUri(printer), test).output);
  auto get = [&attrs](const char* name) {
    const auto it = attrs.find(name);
    return it != attrs.end() ? it->second : std::string();
  };
  return {get("job-state"), get("job-state-reasons"), get("job-state-message")};
}

JobState WaitForEnd(const PrinterServer& server, const std::string& printer, int job) {
  // Polls every 100 ms for at most 180 s, and always at least once. On timeout it returns the last
  // state read, so a caller must check that the state is one of the final ones.
  const auto until = std::chrono::steady_clock::now() + 180s;
  JobState s;
  do {
    s = GetJob(server, printer, job);
    if (s.state == "completed" || s.state == "canceled" || s.state == "aborted") break;
    std::this_thread::sleep_for(100ms);
  } while (std::chrono::steady_clock::now() < until);
  return s;
}

bool CancelJob(const PrinterServer& server, const std::string& printer, int job) {
  const std::string test = "{\n  OPERATION Cancel-Job\n" + std::string(kHead) +
                           "  ATTR integer job-id " + std::to_string(job) +
                           "\n  STATUS successful-ok\n}\n";
  return server.Ipp(server.PrinterUri(printer), test).status == 0;
}

std::vector<std::string> FinishedJobs(const PrinterServer& server, const std::string& printer) {
  // Asks for completed jobs only, with just the id and state of each.
  const std::string test = "{\n  OPERATION Get-Jobs\n" + std::string(kHead) +
                           "  ATTR keyword which-jobs completed\n"
                           "  ATTR keyword requested-attributes job-id,job-state\n"
                           "  STATUS successful-ok\n  DISPLAY job-id\n  DISPLAY job-state\n}\n";
  const ToolResult r = server.Ipp(server.PrinterUri(printer), test);
  std::vector<std::string> jobs;
  // The patterns match output lines such as "    job-id (integer) = 7" and "    job-state (enum) =
  // completed".
  const std::regex id(R"(^\s+job-id \(integer\) = (\d+)$)"),
      state(R"(^\s+job-state \(enum\) = (\S+)$)");
  std::istringstream in(r.output);
  std::string current;
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    // A state is paired with the last id seen, giving e.g. "7 completed". This depends on each
    // job's id line coming before its state line, and a state seen before any id gets an empty id.
    if (std::regex_match(l, m, id)) current = m[1];
    if (std::regex_match(l, m, state)) jobs.push_back(current + " " + std::string(m[1]));
  }
  return jobs;
}

std::string SetPrinter(const PrinterServer& server, const std::string& printer,
                       const std::vector<std::string>& attributes) {
  const std::string test = "{\n  OPERATION Set-Printer-Attributes\n" + std::string(kHead) +
                           "  GROUP printer-attributes-tag\n" + Lines(attributes) +
                           "  STATUS successful-ok\n}\n";
  const ToolResult r = server.Ipp(server.PrinterUri(printer), test);
  // An empty string means success. Otherwise the caller gets the tool output to show.
  return r.status == 0 ? std::string() : r.output;
}

std::map<std::string, std::string> PrinterAttributes(const PrinterServer& server,
                                                     const std::string& printer,
                                                     const std::vector<std::string>& names) {
  // Builds the comma-separated keyword list and one DISPLAY line per name: {"a", "b"} gives "a,b".
  std::string list, display;
  for (const std::string& n : names) {
    list += (list.empty() ? "" : ",") + n;
    display += "  DISPLAY " + n + "\n";
  }
  const std::string test = "{\n  OPERATION Get-Printer-Attributes\n" + std::string(kHead) +
                           "  ATTR keyword requested-attributes " + list +
                           "\n  STATUS successful-ok\n" + display + "}\n";
  return DisplayedAttributes(server.Ipp(server.PrinterUri(printer), test).output);
}

// Lines for SetPrinter that describe the loaded roll as media-col-ready. In IPP, media-size
// dimensions are in hundredths of a millimetre, so width and length must be given in those units.
std::vector<std::string> ReadyMedia(const std::string& type, int width, int length,
                                    const std::string& sizeName) {
  return {"ATTR collection media-col-ready {",
          "  MEMBER collection media-size {",
          "    MEMBER integer x-dimension " + std::to_string(width),
          "    MEMBER integer y-dimension " + std::to_string(length),
          "  }",
          "  MEMBER keyword media-size-name " + sizeName,
          "  MEMBER keyword media-source main-roll",
          "  MEMBER keyword media-type " + type,
          "}"};
}

}  // namespace kelvora::testing
