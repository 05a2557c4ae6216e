// What the printer takes from a job's attributes and from the server's options.
#include <gtest/gtest.h>

#include "printer/job_arguments.h"
#include "printer/server_options.h"

namespace kelvora {
namespace {

using Args = std::vector<std::string>;

// Each case lists every tool argument expected, in order: an empty string attribute adds no
// option, "true"/"false" become "1"/"0", and a replace-font keyword becomes the tool's own font
// name, so "2mm-half" gives "2mm半角".
TEST(LabelJobArguments, AreTheToolsOptions) {
  struct Case {
    LabelJobAttributes attributes;
    Args args;
  };
  // A default-built LabelJobAttributes still yields "--copies 1", and 25 copies are capped to the
  // tool's 10 per run.
  const Case cases[] = {
      {{}, {"--copies", "1"}},
      {{3, "auto", "", "", ""}, {"--copies", "3"}},
      {{2, "text", "false", "", ""}, {"--copies", "2", "--mode", "text", "--clear", "0"}},
      {{1, "graphic", "true", "none", "false"},
       {"--copies", "1", "--mode", "graphic", "--clear", "1"}},
      {{1, "", "", "2mm-half", "true"},
       {"--copies", "1", "--replace-font", "2mm半角", "--data-only"}},
      {{1, "", "", "6mm-full", ""}, {"--copies", "1", "--replace-font", "6mm全角"}},
      // The tool takes at most 10 copies a run (the job runs again for more).
      {{25, "", "", "", ""}, {"--copies", "10"}},
  };
  for (const Case& c : cases) {
    std::string error;
    // The result is tested as a bool and dereferenced; on failure it is false and `error` carries
    // the reason, which the assertion prints.
    const auto args = LabelJobArguments(c.attributes, error);
    ASSERT_TRUE(args) << error;
    EXPECT_EQ(*args, c.args);
  }
}

TEST(LabelJobArguments, RefuseValuesTheToolDoesNotTake) {
  // The tool's own font name is refused here: only the keyword form ("2mm-half") is accepted as an
  // attribute value.
  const LabelJobAttributes bad[] = {
      {1, "photo", "", "", ""},
      {1, "", "maybe", "", ""},
      {1, "", "", "2mm半角", ""},
      {1, "", "", "", "sometimes"},
  };
  for (const LabelJobAttributes& a : bad) {
    std::string error;
    EXPECT_FALSE(LabelJobArguments(a, error));
    // The error must name the kelvora- attribute, so a client can tell which one was wrong.
    EXPECT_NE(error.find("kelvora-"), std::string::npos) << error;
  }
}

TEST(LabelJobArguments, CopiesGoInRunsOfTen) {
  EXPECT_EQ(CopyRuns(1), (std::vector<int>{1}));
  EXPECT_EQ(CopyRuns(10), (std::vector<int>{10}));
  // 25 copies split into full runs of 10 and a remainder: 10, 10, 5.
  EXPECT_EQ(CopyRuns(25), (std::vector<int>{10, 10, 5}));
  // Zero copies still give one run of one copy.
  EXPECT_EQ(CopyRuns(0), (std::vector<int>{1}));
}

TEST(ServerOptions, ThisMachineOnlyUnlessRemoteAccessIsAsked) {
  std::string error;
  // With the first field false, the state file and spool directory go under this home's .config.
  ServerPlaces user{false, "/home/u", ""};
  auto o = ReadServerOptions({}, user, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->listen, "localhost");
  EXPECT_EQ(o->port, 8000);
  EXPECT_EQ(o->authService, "");
  EXPECT_FALSE(o->soptions & PAPPL_SOPTIONS_WEB_REMOTE);
  EXPECT_EQ(o->stateFile, "/home/u/.config/kelvora-printer.state");
  EXPECT_EQ(o->spoolDirectory, "/home/u/.config/kelvora-printer.d");

  // Remote access opens every address ("*") and turns on the kelvora-printer auth service, the
  // lpadmin group and remote web access; with the first place field true, state and spool move
  // under /var.
  o = ReadServerOptions({{"remote-access", "true"}}, {true, "/root", ""}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->listen, "*");
  EXPECT_EQ(o->authService, "kelvora-printer");
  EXPECT_EQ(o->adminGroup, "lpadmin");
  EXPECT_TRUE(o->soptions & PAPPL_SOPTIONS_WEB_REMOTE);
  EXPECT_EQ(o->stateFile, "/var/lib/kelvora-printer/kelvora-printer.state");
  EXPECT_EQ(o->spoolDirectory, "/var/spool/kelvora-printer");

  // "yes" is accepted like "true", and each explicit option overrides its default.
  o = ReadServerOptions({{"remote-access", "yes"},
                         {"listen-hostname", "marker.local"},
                         {"auth-service", "login"},
                         {"admin-group", "wheel"},
                         {"server-port", "631"},
                         {"state-file", "/s/state"},
                         {"spool-directory", "/s/spool"},
                         {"log-level", "debug"},
                         {"server-options", "web-log,dnssd-host"}},
                        {false, "", "/xdg"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->listen, "marker.local");
  EXPECT_EQ(o->authService, "login");
  EXPECT_EQ(o->adminGroup, "wheel");
  EXPECT_EQ(o->port, 631);
  EXPECT_EQ(o->stateFile, "/s/state");
  EXPECT_EQ(o->spoolDirectory, "/s/spool");
  EXPECT_EQ(o->logLevel, PAPPL_LOGLEVEL_DEBUG);
  EXPECT_TRUE(o->soptions & PAPPL_SOPTIONS_WEB_LOG);
  EXPECT_TRUE(o->soptions & PAPPL_SOPTIONS_DNSSD_HOST);
}

TEST(ServerOptions, RefuseWhatTheServerDoesNotTake) {
  // Refused: ports out of range or with trailing letters, unknown words, unknown keys such as
  // "password", and an empty server-name.
  const std::vector<std::pair<std::string, std::string>> bad[] = {
      {{"server-port", "70000"}},     {{"server-port", "-1"}}, {{"server-port", "80a"}},
      {{"remote-access", "perhaps"}}, {{"log-level", "loud"}}, {{"server-options", "web-security"}},
      {{"password", "secret"}},       {{"server-name", ""}},
  };
  for (const auto& options : bad) {
    std::string error;
    // Empty places are enough here, since each option is refused before any path is built.
    EXPECT_FALSE(ReadServerOptions(options, {}, error)) << options[0].first;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace kelvora
