// Two sources that include each other, directly or around a loop, are one subject split in two:
// the tree holds none. A unit is a header with its source ("document/label_file").
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;

// "document/label_file" for src/document/label_file.cpp and src/document/label_file.h.
std::string UnitOf(const std::string& relative) { return relative.substr(0, relative.rfind('.')); }

// Each .h and .cpp under src becomes a node named by its unit, and each quoted include becomes an
// edge to the unit of the included path; includes in angle brackets do not match the pattern.
Graph IncludeGraph(const fs::path& src) {
  Graph graph;
  const std::regex include("^\\s*#\\s*include\\s+\"([^\"]+)\"");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string unit = UnitOf(fs::relative(entry.path(), src).generic_string());
    graph[unit];
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, include)) continue;
      // The include path is read as relative to src, so "document/label_file.h" maps to the node
      // "document/label_file".
      const std::string target = UnitOf(m[1].str());
      // A source that includes its own header stays inside one unit, so it adds no edge.
      if (target != unit) graph[unit].insert(target);
    }
  }
  return graph;
}

// The loops as their units, each in order, by Tarjan's strongly connected components.
std::vector<std::vector<std::string>> Loops(const Graph& graph) {
  std::map<std::string, int> index, low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> loops;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    // index is the visit order; low is the smallest index reachable from v through units still on
    // the stack.
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    if (auto it = graph.find(v); it != graph.end()) {
      for (const std::string& w : it->second) {
        if (!graph.count(w)) continue;  // a header from outside the tree
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    // Only the first unit visited in a component has low equal to index, and it pops the whole
    // component.
    if (low[v] != index[v]) return;
    std::vector<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component.push_back(w);
    } while (w != v);
    // A single unit on its own is not a loop.
    if (component.size() > 1) {
      // Sorting makes each loop's order independent of where the search entered it.
      std::sort(component.begin(), component.end());
      loops.push_back(component);
    }
  };
  for (const auto& [unit, edges] : graph) {
    if (!index.count(unit)) visit(unit);
  }
  return loops;
}

TEST(IncludeLoops, NoSourcesIncludeEachOther) {
  const Graph graph = IncludeGraph(KELVORA_SOURCE_DIR);
  // A wrong source directory would give an empty graph with no loops, so the test would pass
  // without checking anything.
  ASSERT_GT(graph.size(), 100u);
  for (const std::vector<std::string>& loop : Loops(graph)) {
    std::string units;
    for (const std::string& unit : loop) units += " " + unit;
    ADD_FAILURE() << "these include each other:" << units;
  }
}

TEST(IncludeLoops, TheCheckFindsALoop) {
  // a/x, a/y and b/z form a loop; b/w is visited with index 3 after a/x has left the stack, so b/w
  // stays alone and is dropped.
  const Graph graph = {{"a/x", {"a/y"}}, {"a/y", {"b/z"}}, {"b/z", {"a/x"}}, {"b/w", {"a/x"}}};
  const auto loops = Loops(graph);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0], (std::vector<std::string>{"a/x", "a/y", "b/z"}));
}

}  // namespace
