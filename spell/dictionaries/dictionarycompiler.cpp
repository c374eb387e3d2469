/*
 * Turns a word list into the bytes of a main dictionary. CompileMainDictionary filters, converts
 * and sorts the words, GraphBuilder merges their common endings into one graph, and Layout packs
 * that graph into numbered nodes of nine sizes. Build has to run before a node is encoded, because
 * references are the file numbers it gives out. An error met while encoding doesn't stop the loop;
 * it stays in `error` and is checked once before the file is put together.
 */
#include "spell/dictionaries/dictionarycompiler.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include <QString>

#include "platform/text/wintext.h"
#include "spell/dictionaries/banner.h"
#include "spell/dictionaries/maindictionary.h"
#include "spell/support/filebytes.h"

namespace {

// The largest value of the 20-bit reference field. With a child count of 0 it also means that a
// node has no children.
constexpr uint32_t kMaxRef = 0xFFFFF;
constexpr int kMaxInline = 8;

struct GraphNode {
  unsigned char letter = 0;
  bool wordEnd = false;
  std::vector<int> children;  // graph node ids, in letter order
};

// Builds the minimal graph from sorted, distinct words: nodes are registered (merged with an
// equal node) once no later word can reach below them.
class GraphBuilder {
 public:
  GraphBuilder() { nodes_.push_back({}); }

  // Needs a non-empty word that sorts after the previous one. path_ holds the nodes of the
  // previous word, so its first `common` entries are reused and the rest can be closed: after
  // "cart", adding "cat" keeps c and a, registers t and r, and appends a new t.
  void Add(std::string_view word) {
    size_t common = 0;
    while (common < word.size() && common < previous_.size() && word[common] == previous_[common])
      ++common;
    Register(common);
    for (size_t i = common; i < word.size(); ++i) {
      int parent = path_.empty() ? 0 : path_.back();
      // NewNode can move nodes_ when it grows, so the parent is held as an id and looked up only
      // afterwards.
      int id = NewNode(static_cast<unsigned char>(word[i]));
      nodes_[static_cast<size_t>(parent)].children.push_back(id);
      path_.push_back(id);
    }
    nodes_[static_cast<size_t>(path_.back())].wordEnd = true;
    previous_ = word;
  }

  std::vector<GraphNode> Finish() {
    Register(0);
    return std::move(nodes_);
  }

 private:
  int NewNode(unsigned char letter) {
    if (free_.empty()) {
      nodes_.push_back({letter, false, {}});
      return static_cast<int>(nodes_.size()) - 1;
    }
    // A freed id can be used again because Register has already replaced the one link to it.
    int id = free_.back();
    free_.pop_back();
    nodes_[static_cast<size_t>(id)] = {letter, false, {}};
    return id;
  }

  // Registers the path's nodes below depth `keep`, deepest first.
  void Register(size_t keep) {
    // Deepest first matters: a key holds the ids of the children, so equal subtrees give equal
    // keys only once their children have been replaced by the registered ones.
    while (path_.size() > keep) {
      int id = path_.back();
      path_.pop_back();
      int parent = path_.empty() ? 0 : path_.back();
      std::string key = KeyOf(nodes_[static_cast<size_t>(id)]);
      auto [it, added] = register_.emplace(std::move(key), id);
      if (!added) {
        nodes_[static_cast<size_t>(parent)].children.back() = it->second;
        nodes_[static_cast<size_t>(id)] = {};
        free_.push_back(id);
      }
    }
  }

  static std::string KeyOf(const GraphNode& n) {
    std::string key;
    key += static_cast<char>(n.letter);
    key += n.wordEnd ? '1' : '0';
    for (int c : n.children) spellfile::PutInt32(key, c);
    return key;
  }

  std::vector<GraphNode> nodes_;
  std::vector<int> path_;
  std::vector<int> free_;  // ids of nodes merged into registered ones
  std::string previous_;
  std::unordered_map<std::string, int> register_;
};

// A node of the file: a graph node with the chain of inline letters packed after it.
struct FileNode {
  int graphId = 0;
  std::string inlineLetters;
  int tail = 0;  // the graph node whose children are this node's children
  uint32_t number = 0;
};

class Layout {
 public:
  explicit Layout(const std::vector<GraphNode>& graph) : graph_(graph) {}

  // Packs and numbers the nodes; the child numbers take two bytes below 65535 nodes.
  bool Build(std::string& error);
  const std::vector<FileNode>& Nodes() const { return nodes_; }
  const std::array<int32_t, 9>& ClassCounts() const { return classCounts_; }
  const std::string& ChildArea() const { return childArea_; }
  std::string Node(const FileNode& n, std::string& error);
  std::string FirstLetterTable(std::string& error);

 private:
  void Pack();
  void Number();
  std::string EncodeNumber(uint32_t n) const;
  // Offset of the list in the child area (added when new); with a count byte for long lists.
  uint32_t ListOffset(const std::vector<int>& children, bool countByte);

  const std::vector<GraphNode>& graph_;
  bool bigEndian_ = false;
  std::vector<int> parents_;
  std::vector<int> fileIndexOfGraph_;
  std::vector<FileNode> nodes_;
  std::array<int32_t, 9> classCounts_{};
  std::string childArea_;
  std::unordered_map<std::string, uint32_t> lists_;
};

// Marks the reachable nodes, counts their parents and packs single-child chains.
void Layout::Pack() {
  parents_.assign(graph_.size(), 0);
  std::vector<bool> seen(graph_.size(), false);
  std::vector<int> order = {0};
  seen[0] = true;
  for (size_t i = 0; i < order.size(); ++i)
    for (int c : graph_[static_cast<size_t>(order[i])].children) {
      ++parents_[static_cast<size_t>(c)];
      if (!seen[static_cast<size_t>(c)]) {
        seen[static_cast<size_t>(c)] = true;
        order.push_back(c);
      }
    }
  fileIndexOfGraph_.assign(graph_.size(), -1);
  std::vector<bool> folded(graph_.size(), false);
  for (int id : order) {
    if (folded[static_cast<size_t>(id)]) continue;
    FileNode fn{id, "", id, 0};
    // The root and the first-letter nodes keep their children: lookups skip their letters.
    bool mayPack = id != 0 && std::find(graph_[0].children.begin(), graph_[0].children.end(), id) ==
                                  graph_[0].children.end();
    // Inline letters have no end flag and no number, so a chain stops before a word end or a node
    // with a second parent. With "abcde" as the only word, b takes "cd" inline and its tail is d;
    // e ends the word and stays a node.
    while (mayPack && fn.inlineLetters.size() < kMaxInline) {
      const GraphNode& tail = graph_[static_cast<size_t>(fn.tail)];
      if (tail.children.size() != 1) break;
      int next = tail.children[0];
      const GraphNode& n = graph_[static_cast<size_t>(next)];
      if (n.wordEnd || parents_[static_cast<size_t>(next)] != 1) break;
      fn.inlineLetters += static_cast<char>(n.letter);
      folded[static_cast<size_t>(next)] = true;
      fn.tail = next;
    }
    nodes_.push_back(std::move(fn));
  }
}

// Numbers the nodes class by class, in breadth-first order inside a class.
void Layout::Number() {
  // A node's size depends on its inline letters, so grouping by their count lets the reader
  // compute an address from a number. The stable sort keeps the root at number 0, where the reader
  // starts its phonetic walk.
  std::stable_sort(nodes_.begin(), nodes_.end(), [](const FileNode& a, const FileNode& b) {
    return a.inlineLetters.size() < b.inlineLetters.size();
  });
  for (size_t i = 0; i < nodes_.size(); ++i) {
    nodes_[i].number = static_cast<uint32_t>(i);
    fileIndexOfGraph_[static_cast<size_t>(nodes_[i].graphId)] = static_cast<int>(i);
    ++classCounts_[nodes_[i].inlineLetters.size()];
  }
}

bool Layout::Build(std::string& error) {
  Pack();
  Number();
  // The three-byte form must keep its top bit clear, which leaves 23 bits and a highest number of
  // 8388607.
  if (nodes_.size() > (1u << 23)) {
    error = "too many nodes for three-byte child numbers";
    return false;
  }
  // The reader picks the number format by the same limit of 65535 nodes, so the two must change
  // together.
  bigEndian_ = nodes_.size() >= 65535;
  return true;
}

// In a small graph the low byte comes first: 0x1234 becomes 34 12. In a large one the high byte
// comes first and a set top bit marks the two-byte form: 0x1234 becomes 92 34, and 0x12345 becomes
// 01 23 45.
std::string Layout::EncodeNumber(uint32_t n) const {
  std::string out;
  if (!bigEndian_) {
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
  } else if (n < 0x8000) {
    out += static_cast<char>(0x80 | n >> 8);
    out += static_cast<char>(n & 0xFF);
  } else {
    out += static_cast<char>(n >> 16);
    out += static_cast<char>((n >> 8) & 0xFF);
    out += static_cast<char>(n & 0xFF);
  }
  return out;
}

uint32_t Layout::ListOffset(const std::vector<int>& children, bool countByte) {
  std::string list;
  // The count fits a byte: siblings differ in letter and words with a NUL are dropped, which
  // leaves at most 255.
  if (countByte) list += static_cast<char>(children.size());
  for (int c : children)
    list +=
        EncodeNumber(nodes_[static_cast<size_t>(fileIndexOfGraph_[static_cast<size_t>(c)])].number);
  auto [it, added] = lists_.emplace(list, static_cast<uint32_t>(childArea_.size()));
  if (added) childArea_ += list;
  return it->second;
}

// Bits 0 to 7 hold the letter, 8 to 27 the reference, 28 to 30 the child count and 31 the end
// flag. A word end with letter 0x61 and no children gives 0x8FFFFF61. The children come from the
// tail, the letter and flag from the head of the chain.
std::string Layout::Node(const FileNode& n, std::string& error) {
  const std::vector<int>& children = graph_[static_cast<size_t>(n.tail)].children;
  uint32_t count = 0, ref = kMaxRef;
  if (children.size() == 1) {
    count = 1;
    ref = nodes_[static_cast<size_t>(fileIndexOfGraph_[static_cast<size_t>(children[0])])].number;
  } else if (children.size() >= 2 && children.size() <= 7) {
    count = static_cast<uint32_t>(children.size());
    ref = ListOffset(children, false);
  } else if (children.size() > 7) {
    // More than seven children don't fit the three-bit count, so it stays 0 and the list starts
    // with its own count. Offset 0xFFFFF would then read as no children and is refused.
    ref = ListOffset(children, true);
    if (ref == kMaxRef) error = "a child list offset takes more than 20 bits";
  }
  if (ref > kMaxRef) error = "a node reference takes more than 20 bits";
  uint32_t word = graph_[static_cast<size_t>(n.graphId)].letter | (ref & kMaxRef) << 8 |
                  count << 28 | (graph_[static_cast<size_t>(n.graphId)].wordEnd ? 1u << 31 : 0);
  std::string out;
  spellfile::PutInt32(out, static_cast<int32_t>(word));
  return out + n.inlineLetters;
}

std::string Layout::FirstLetterTable(std::string& error) {
  std::string table(2048, '\0');
  for (int id : graph_[0].children) {
    const GraphNode& first = graph_[static_cast<size_t>(id)];
    const std::vector<int>& children = first.children;
    char* e = table.data() + 8 * first.letter;
    e[0] = first.wordEnd ? 1 : 0;
    e[1] = static_cast<char>(children.size());
    // Beyond seven children the reference skips the list's count byte, because the entry holds the
    // count itself.
    uint32_t value = 0;
    if (children.size() == 1)
      value =
          nodes_[static_cast<size_t>(fileIndexOfGraph_[static_cast<size_t>(children[0])])].number;
    else if (children.size() >= 2)
      value = ListOffset(children, children.size() > 7) + (children.size() > 7 ? 1 : 0);
    if (value > kMaxRef) error = "a first-letter reference takes more than 20 bits";
    std::string v;
    spellfile::PutInt32(v, static_cast<int32_t>(value));
    std::copy(v.begin(), v.end(), e + 4);
  }
  return table;
}

}  // namespace

bool CompileMainDictionary(std::vector<std::string> words, int32_t language, std::string_view title,
                           TCompiledDictionary& out, std::string& error) {
  // The file holds Windows-1251 words: a word with a character the code page lacks cannot be one.
  std::erase_if(words, [](const std::string& w) { return !wintext::LackingCharacters(w).empty(); });
  for (std::string& w : words) w = wintext::ToCp1251(w).TakeBytes();
  // Words that share a prefix must be neighbours for GraphBuilder::Add, and repeats are removed
  // only among neighbours.
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  });
  words.erase(std::unique(words.begin(), words.end()), words.end());
  GraphBuilder builder;
  int32_t wordCount = 0;
  for (const std::string& w : words) {
    if (w.empty() || w.find('\0') != std::string::npos) continue;
    builder.Add(w);
    ++wordCount;
  }
  std::vector<GraphNode> graph = builder.Finish();

  Layout layout(graph);
  if (!layout.Build(error)) return false;
  auto nodeCount = static_cast<int32_t>(layout.Nodes().size());
  std::string nodes;
  // Must run before ChildArea is read, since a call can append a list to it.
  for (const FileNode& n : layout.Nodes()) nodes += layout.Node(n, error);
  std::string firstLetters = layout.FirstLetterTable(error);
  // The caller has to pass `error` empty, because text left in it counts as a failure here. `out`
  // is still untouched.
  if (!error.empty()) return false;

  std::string file = spellfile::MainBanner();
  file.resize(TMainDictionary::kHeaderSize, '\0');
  // At most 255 UTF-16 units, so the count fits one byte. The closing zero unit is written but not
  // counted: 5 units take 1 + 12 bytes.
  std::u16string title16 = wintext::ToQt(title).left(255).toStdU16String();
  file += static_cast<char>(title16.size());
  for (char16_t u : title16 + u'\0') {
    file += static_cast<char>(u & 0xFF);
    file += static_cast<char>(u >> 8);
  }
  for (int32_t v : {language, wordCount, nodeCount}) spellfile::PutInt32(file, v);
  for (int32_t c : layout.ClassCounts()) spellfile::PutInt32(file, c);
  file += nodes;
  spellfile::PutInt32(file, static_cast<int32_t>(layout.ChildArea().size()));
  file += layout.ChildArea();
  file += firstLetters;
  // SetMapped refuses a file too short to hold these reserved bytes.
  file.append(1024, '\0');
  out = {std::move(file), wordCount, nodeCount};
  return true;
}
