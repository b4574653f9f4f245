// The operator's guide (docs/VELKORIN.TXT) and the sample control files of the
// release package (samples/KOV0).
//
// The guide is Shift-JIS with CR LF line ends, and it must quote every message
// the program can show. The messages are taken from the program's sources:
// the string literals given to the message boxes (notices.Box, OwnerlessBox,
// OwnerlessYesNo, NamedErrorBox, MessageBox), followed through
// the named constants, helper functions and tables that hand them on, and the
// entries of the resource script's string table that the windowing layer
// shows. A new message without a guide entry fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/script.h"
#include "text/codec.h"

namespace {

namespace fs = std::filesystem;

// This file lies in tests/unit of the checkout.
fs::path SourceRoot() {
  return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---------------------------------------------------------------------------
// A small C++ tokenizer: enough to find calls, their arguments, function
// definitions and string literals (decoded, UTF-8 as in the source).

enum class Kind { ident, string, number, character, punct };

struct Token {
  Kind kind;
  std::string text;  // a string literal: its decoded bytes
  int line;
};

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentChar(char c) {
  return IsIdentStart(c) || (c >= '0' && c <= '9');
}

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Reads a quoted literal that starts at `at` (the quote); returns its bytes.
std::string ReadQuoted(const std::string& src, std::size_t& at, int& line) {
  const char quote = src[at++];
  std::string bytes;
  while (at < src.size() && src[at] != quote) {
    char c = src[at++];
    if (c == '\n')
      ++line;
    if (c != '\\' || at >= src.size()) {
      bytes += c;
      continue;
    }
    char e = src[at++];
    switch (e) {
      case 'n':
        bytes += '\n';
        break;
      case 't':
        bytes += '\t';
        break;
      case 'r':
        bytes += '\r';
        break;
      case '0':
        bytes += '\0';
        break;
      case 'x': {
        int value = 0;
        while (at < src.size() && HexValue(src[at]) >= 0)
          value = value * 16 + HexValue(src[at++]);
        bytes += static_cast<char>(value);
        break;
      }
      default:
        bytes += e;  // \\ \" \' and the rest stand for themselves
    }
  }
  ++at;  // the closing quote
  return bytes;
}

std::vector<Token> Tokenize(const std::string& src) {
  std::vector<Token> tokens;
  int line = 1;
  bool line_start = true;
  for (std::size_t at = 0; at < src.size();) {
    const char c = src[at];
    if (c == '\n') {
      ++line;
      ++at;
      line_start = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++at;
      continue;
    }
    if (line_start && c == '#') {  // a preprocessor line, with its continuations
      while (at < src.size() && src[at] != '\n') {
        if (src[at] == '\\' && at + 1 < src.size() && src[at + 1] == '\n') {
          ++line;
          ++at;
        }
        ++at;
      }
      continue;
    }
    line_start = false;
    if (src.compare(at, 2, "//") == 0) {
      while (at < src.size() && src[at] != '\n')
        ++at;
      continue;
    }
    if (src.compare(at, 2, "/*") == 0) {
      const std::size_t end = src.find("*/", at + 2);
      const std::size_t stop = end == std::string::npos ? src.size() : end + 2;
      line += static_cast<int>(std::count(src.begin() + at, src.begin() + stop, '\n'));
      at = stop;
      continue;
    }
    if (c == '"') {
      const int first = line;
      std::string bytes = ReadQuoted(src, at, line);
      if (!tokens.empty() && tokens.back().kind == Kind::string)
        tokens.back().text += bytes;  // adjacent literals are one
      else
        tokens.push_back({Kind::string, bytes, first});
      continue;
    }
    if (c == '\'') {
      tokens.push_back({Kind::character, ReadQuoted(src, at, line), line});
      continue;
    }
    if (IsIdentStart(c)) {
      std::size_t end = at;
      while (end < src.size() && IsIdentChar(src[end]))
        ++end;
      // A prefixed literal (u8"", L"") is a literal.
      if (end < src.size() && src[end] == '"') {
        at = end;
        continue;
      }
      tokens.push_back({Kind::ident, src.substr(at, end - at), line});
      at = end;
      continue;
    }
    if (c >= '0' && c <= '9') {
      std::size_t end = at;
      while (end < src.size() && (IsIdentChar(src[end]) || src[end] == '.' || src[end] == '\''))
        ++end;
      tokens.push_back({Kind::number, src.substr(at, end - at), line});
      at = end;
      continue;
    }
    if (src.compare(at, 2, "::") == 0 || src.compare(at, 2, "->") == 0) {
      tokens.push_back({Kind::punct, src.substr(at, 2), line});
      at += 2;
      continue;
    }
    tokens.push_back({Kind::punct, std::string(1, c), line});
    ++at;
  }
  // Qualified names become one identifier: "paths::old_marker".
  std::vector<Token> joined;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == Kind::ident && !joined.empty() && joined.back().kind == Kind::ident &&
        i >= 1 && tokens[i - 1].text == "::") {
      joined.back().text += "::" + tokens[i].text;
      continue;
    }
    if (tokens[i].text == "::" && !joined.empty() && joined.back().kind == Kind::ident &&
        i + 1 < tokens.size() && tokens[i + 1].kind == Kind::ident) {
      continue;
    }
    joined.push_back(tokens[i]);
  }
  return joined;
}

std::string LastPart(const std::string& name) {
  const std::size_t at = name.rfind("::");
  return at == std::string::npos ? name : name.substr(at + 2);
}

bool IsOpen(const Token& t) {
  return t.kind == Kind::punct && (t.text == "(" || t.text == "{" || t.text == "[");
}

bool IsClose(const Token& t) {
  return t.kind == Kind::punct && (t.text == ")" || t.text == "}" || t.text == "]");
}

// The index of the bracket that closes the one at `open`.
std::size_t Matching(const std::vector<Token>& tokens, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < tokens.size(); ++i) {
    if (IsOpen(tokens[i]))
      ++depth;
    else if (IsClose(tokens[i]) && --depth == 0)
      return i;
  }
  return tokens.size();
}

using Span = std::pair<std::size_t, std::size_t>;  // [first, last)

// The top-level comma-separated pieces between the brackets at `open` and `close`.
std::vector<Span> SplitArguments(const std::vector<Token>& tokens, std::size_t open,
                                 std::size_t close) {
  std::vector<Span> pieces;
  int depth = 0;
  std::size_t start = open + 1;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (IsOpen(tokens[i]))
      ++depth;
    else if (IsClose(tokens[i]))
      --depth;
    else if (depth == 0 && tokens[i].text == "," && tokens[i].kind == Kind::punct) {
      pieces.push_back({start, i});
      start = i + 1;
    }
  }
  if (start < close)
    pieces.push_back({start, close});
  return pieces;
}

const std::set<std::string> box_functions = {"Box", "OwnerlessBox", "OwnerlessYesNo",
                                             "NamedErrorBox", "MessageBox"};
// Words after which a name and "(" still make a call.
const std::set<std::string> call_openers = {"return", "else", "do", "case", "throw", "co_return"};
const std::set<std::string> keywords = {"if",     "for",    "while",  "switch", "catch",
                                        "return", "sizeof", "delete", "new",    "throw"};

struct Function {
  std::string name;
  std::vector<std::string> params;
  std::size_t body_open = 0, body_close = 0;
};

// One message: its bytes as in the source, whether it is the whole text or
// caption of a box (then the guide quotes it in brackets) or only a part
// of one, and where it was found.
struct Message {
  std::string text;
  bool whole = true;
  std::string where;
};

class SourceFile {
 public:
  SourceFile(std::string name, const std::string& source)
      : name_(std::move(name)), tokens_(Tokenize(source)) {
    FindFunctions();
  }

  const std::vector<Token>& tokens() const { return tokens_; }

  // `name = "literal";` declarations: named texts.
  void CollectConstants(std::multimap<std::string, std::string>& constants) const {
    for (std::size_t i = 0; i + 3 < tokens_.size(); ++i) {
      if (tokens_[i].kind == Kind::ident && tokens_[i + 1].text == "=" &&
          tokens_[i + 2].kind == Kind::string && tokens_[i + 3].text == ";") {
        constants.insert({tokens_[i].text, tokens_[i + 2].text});
      }
    }
  }

  void CollectMessages(const std::multimap<std::string, std::string>& constants,
                       std::vector<Message>& messages) const {
    constants_ = &constants;
    messages_ = &messages;
    forwarded_.clear();
    for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
      if (IsCall(i) && box_functions.count(LastPart(tokens_[i].text)))
        ForEachArgument(i, [&](Span arg) { Classify(arg, i); });
    }
    // Functions that hand one of their parameters to a box: the texts their
    // callers pass there are messages too. Followed until nothing new comes.
    std::set<std::pair<std::string, std::size_t>> done;
    while (true) {
      auto pending = forwarded_;
      bool more = false;
      for (const auto& entry : pending) {
        if (!done.insert(entry).second)
          continue;
        more = true;
        for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
          if (!IsCall(i) || LastPart(tokens_[i].text) != entry.first)
            continue;
          std::size_t index = 0;
          ForEachArgument(i, [&](Span arg) {
            if (index++ == entry.second)
              Classify(arg, i);
          });
        }
      }
      if (!more)
        break;
    }
  }

 private:
  // An identifier followed by "(" that is a call, not a declaration or a
  // definition (those follow a type name).
  bool IsCall(std::size_t i) const {
    if (tokens_[i].kind != Kind::ident || tokens_[i + 1].text != "(")
      return false;
    if (i == 0)
      return true;
    const Token& before = tokens_[i - 1];
    if (before.kind == Kind::ident && !call_openers.count(before.text))
      return false;
    if (before.text == "*" || before.text == "&")
      return !(i >= 2 && tokens_[i - 2].kind == Kind::ident);  // "int* f(" is a declaration
    return true;
  }

  template <typename F>
  void ForEachArgument(std::size_t call, F each) const {
    const std::size_t close = Matching(tokens_, call + 1);
    for (Span arg : SplitArguments(tokens_, call + 1, close))
      each(arg);
  }

  void FindFunctions() {
    for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
      if (tokens_[i].kind != Kind::ident || tokens_[i + 1].text != "(" ||
          keywords.count(tokens_[i].text)) {
        continue;
      }
      const std::size_t close = Matching(tokens_, i + 1);
      std::size_t body = close + 1;
      while (body < tokens_.size() && tokens_[body].kind == Kind::ident &&
             (tokens_[body].text == "const" || tokens_[body].text == "override" ||
              tokens_[body].text == "noexcept")) {
        ++body;
      }
      if (body >= tokens_.size() || tokens_[body].text != "{" || i == 0)
        continue;
      const Token& before = tokens_[i - 1];
      if (before.kind != Kind::ident && before.text != "*" && before.text != "&" &&
          before.text != ">") {
        continue;
      }
      Function f;
      f.name = LastPart(tokens_[i].text);
      for (Span p : SplitArguments(tokens_, i + 1, close)) {
        std::string last;
        for (std::size_t k = p.first; k < p.second && tokens_[k].text != "="; ++k) {
          if (tokens_[k].kind == Kind::ident)
            last = tokens_[k].text;
        }
        f.params.push_back(last);
      }
      f.body_open = body;
      f.body_close = Matching(tokens_, body);
      functions_.push_back(f);
    }
  }

  // The innermost function whose body holds the token.
  const Function* Enclosing(std::size_t at) const {
    const Function* found = nullptr;
    for (const Function& f : functions_) {
      if (f.body_open < at && at < f.body_close && (!found || f.body_open > found->body_open)) {
        found = &f;
      }
    }
    return found;
  }

  void Add(const std::string& text, bool whole, int line) const {
    // A blank or an empty text stands beside a number (" " after a count).
    if (text.find_first_not_of(' ') == std::string::npos)
      return;
    messages_->push_back({text, whole, name_ + ":" + std::to_string(line)});
  }

  bool AddConstant(const std::string& name, int line) const {
    auto range = constants_->equal_range(LastPart(name));
    for (auto it = range.first; it != range.second; ++it)
      Add(it->second, true, line);
    return range.first != range.second;
  }

  // Texts in tables (`name[] = {...};`) of this file: rows that a box takes
  // its text from, as in `notices.Box(rule.text, rule.caption)`.
  void AddTables(int line) const {
    for (std::size_t i = 0; i + 2 < tokens_.size(); ++i) {
      if (tokens_[i].text != "]" || tokens_[i + 1].text != "=" || tokens_[i + 2].text != "{")
        continue;
      const std::size_t close = Matching(tokens_, i + 2);
      for (std::size_t k = i + 3; k < close; ++k) {
        if (tokens_[k].kind == Kind::string)
          Add(tokens_[k].text, true, line);
        else if (tokens_[k].kind == Kind::ident)
          AddConstant(tokens_[k].text, line);
      }
    }
  }

  // What one argument of a box (or of a function that hands it to a box) gives.
  void Classify(Span arg, std::size_t call) const {
    const std::size_t n = arg.second - arg.first;
    const Token& first = tokens_[arg.first];
    if (n == 1 && first.kind == Kind::string) {
      Add(first.text, true, first.line);
      return;
    }
    if (n == 1 && first.kind == Kind::ident) {
      if (AddConstant(first.text, first.line))
        return;
      if (const Function* f = Enclosing(call)) {
        for (std::size_t p = 0; p < f->params.size(); ++p) {
          if (f->params[p] == first.text)
            forwarded_.insert({f->name, p});
        }
      }
      return;
    }
    if (n == 3 && first.kind == Kind::ident &&
        (tokens_[arg.first + 1].text == "." || tokens_[arg.first + 1].text == "->") &&
        tokens_[arg.first + 2].kind == Kind::ident) {
      AddTables(first.line);
      return;
    }
    // An expression: the texts it is built from, and those of the functions of
    // this file that it calls.
    for (std::size_t k = arg.first; k < arg.second; ++k) {
      if (tokens_[k].kind == Kind::string)
        Add(tokens_[k].text, false, tokens_[k].line);
      if (tokens_[k].kind != Kind::ident || k + 1 >= arg.second || tokens_[k + 1].text != "(")
        continue;
      for (const Function& f : functions_) {
        if (f.name != LastPart(tokens_[k].text))
          continue;
        for (std::size_t b = f.body_open; b < f.body_close; ++b) {
          if (tokens_[b].kind == Kind::string)
            Add(tokens_[b].text, false, tokens_[b].line);
        }
      }
    }
  }

  std::string name_;
  std::vector<Token> tokens_;
  std::vector<Function> functions_;
  mutable const std::multimap<std::string, std::string>* constants_ = nullptr;
  mutable std::vector<Message>* messages_ = nullptr;
  mutable std::set<std::pair<std::string, std::size_t>> forwarded_;
};

const char* const program_folders[] = {"app", "window", "startup",   "registration", "core",
                                       "ui",  "sys",    "resources", "daylist",      "lister"};

// `#define NAME "text"` lines of a header.
std::map<std::string, std::string> Defines(const std::string& source) {
  std::map<std::string, std::string> defines;
  std::istringstream lines(source);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string directive, name;
    words >> directive >> name;
    if (directive != "#define")
      continue;
    const std::size_t quote = line.find('"');
    if (quote == std::string::npos)
      continue;
    std::size_t at = quote;
    int ignored = 0;
    defines[name] = ReadQuoted(line, at, ignored);
  }
  return defines;
}

// The string ids whose texts the windowing layer shows in a box: those its
// table of failures names. The string table's other entries (the menu's
// descriptions) never reach the screen.
std::set<std::string> ShownStringIds() {
  std::set<std::string> ids;
  for (const Token& token : Tokenize(ReadBytes(SourceRoot() / "ui" / "failures.cpp"))) {
    if (token.kind == Kind::ident && token.text.rfind("IDS_", 0) == 0)
      ids.insert(token.text);
  }
  return ids;
}

// The entries of the resource script's string table that are messages.
void CollectStringTable(std::vector<Message>& messages) {
  const std::string rc = ReadBytes(SourceRoot() / "resources" / "velkorin.rc");
  const auto defines = Defines(ReadBytes(SourceRoot() / "resources" / "resource_defs.h"));
  const std::set<std::string> shown = ShownStringIds();
  std::istringstream lines(rc);
  std::string line;
  bool in_table = false;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (line.rfind("STRINGTABLE", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table)
      continue;
    if (line.rfind("END", 0) == 0)
      break;
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos)
      continue;
    std::string id = line.substr(0, comma);
    id.erase(0, id.find_first_not_of(" \t"));
    if (!shown.count(id))
      continue;
    std::string value = line.substr(comma + 1);
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t\r") + 1);
    std::string text;
    if (!value.empty() && value[0] == '"') {
      std::size_t at = 0;
      int ignored = 0;
      text = ReadQuoted(value, at, ignored);
    } else if (defines.count(value)) {
      text = defines.at(value);
    }
    if (!text.empty())
      messages.push_back({text, true, "resources/velkorin.rc:" + std::to_string(number)});
  }
}

std::vector<Message> ProgramMessages() {
  std::vector<SourceFile> files;
  for (const char* folder : program_folders) {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(SourceRoot() / folder)) {
      const auto ext = entry.path().extension();
      if (ext == ".cpp" || ext == ".h")
        paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
      files.emplace_back(std::string(folder) + "/" + path.filename().string(), ReadBytes(path));
    }
  }
  std::multimap<std::string, std::string> constants;
  for (const SourceFile& file : files)
    file.CollectConstants(constants);
  std::vector<Message> messages;
  for (const SourceFile& file : files)
    file.CollectMessages(constants, messages);
  CollectStringTable(messages);
  // The windowing layer's boxes carry the program's name as their caption.
  const auto defines = Defines(ReadBytes(SourceRoot() / "resources" / "resource_defs.h"));
  messages.push_back({defines.at("APP_NAME"), true, "resources/resource_defs.h"});
  return messages;
}

std::string ToCp932(const std::string& utf8) {
  auto converted = text::utf8_to_cp932(utf8);
  return converted ? *converted : std::string();
}

const std::string open_bracket = "\x81\x75";   // 「
const std::string close_bracket = "\x81\x76";  // 」

std::string Guide() {
  return ReadBytes(SourceRoot() / "docs" / "VELKORIN.TXT");
}

std::set<std::string> Texts(const std::vector<Message>& messages) {
  std::set<std::string> texts;
  for (const Message& m : messages)
    texts.insert(ToCp932(m.text));
  return texts;
}

// ---------------------------------------------------------------------------

TEST(Guide, IsShiftJisWithCrLfLineEnds) {
  const std::string guide = Guide();
  ASSERT_GT(guide.size(), 1000u) << "docs/VELKORIN.TXT is missing or nearly empty";
  EXPECT_TRUE(text::cp932_to_utf8(guide).has_value()) << "a byte sequence is not Shift-JIS";
  int line = 1;
  for (std::size_t i = 0; i < guide.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(guide[i]);
    // A double-byte character: its trail byte may look like anything.
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ASSERT_LT(i + 1, guide.size()) << "a lead byte ends the file";
      const unsigned char trail = static_cast<unsigned char>(guide[i + 1]);
      EXPECT_TRUE(trail >= 0x40 && trail <= 0xFC && trail != 0x7F)
          << "line " << line << ": a lead byte without a trail byte";
      ++i;
      continue;
    }
    if (c == '\n') {
      EXPECT_TRUE(i > 0 && guide[i - 1] == '\r') << "line " << line << " ends in a lone LF";
      ++line;
    }
    if (c == '\r') {
      EXPECT_TRUE(i + 1 < guide.size() && guide[i + 1] == '\n')
          << "line " << line << " has a lone CR";
    }
    EXPECT_TRUE(c >= 0x20 || c == '\r' || c == '\n')
        << "line " << line << ": control byte " << static_cast<int>(c);
  }
  EXPECT_EQ(guide.substr(guide.size() - 2), "\r\n") << "the last line has no line end";
}

TEST(Guide, MessagesAreFoundInTheSources) {
  // Each way a text reaches a box, as the program uses them today.
  const std::set<std::string> texts = Texts(ProgramMessages());
  for (const char* expected : {
           "SETUP 完了していません",                 // a literal in a box call
           "C:\\instmirr.dez",                       // a path handed on by a helper
           "KOVVS 削除できません 削除してください",  // a table row
           "SIZEERROR",                              // a table row
           " 番目 です ",                            // built by a helper function
           "入力ﾃﾞｰﾀ中に不正な文字があります。",     // a named constant of the layer
           "ﾒﾓﾘ不足",                                // the resource string table
           "Velkorin.neexe",                         // the layer's caption
           "DIR",                                    // handed on by MakeDataDirectory
           "数字のみl",                              // through notices.Box
       }) {
    EXPECT_TRUE(texts.count(expected)) << "not found: " << *text::cp932_to_utf8(expected);
  }
  // The menu's descriptions in the string table are never shown.
  for (const char* unseen : {"ﾌﾟﾛｸﾞﾗﾑを終了します", "ﾌﾟﾛｸﾞﾗﾑについての情報"})
    EXPECT_FALSE(texts.count(unseen)) << *text::cp932_to_utf8(unseen);
  EXPECT_GE(texts.size(), 100u);
}

TEST(Guide, QuotesEveryMessageOfTheProgram) {
  const std::string guide = Guide();
  const std::vector<Message> messages = ProgramMessages();
  std::set<std::string> missing;
  for (const Message& m : messages) {
    const std::string text = ToCp932(m.text);
    ASSERT_FALSE(text.empty()) << m.where << ": not convertible to Shift-JIS";
    const std::string quoted = m.whole ? open_bracket + text + close_bracket : text;
    if (guide.find(quoted) == std::string::npos)
      missing.insert(m.where + ": " +
                     (m.whole ? "\xE3\x80\x8C" + m.text + "\xE3\x80\x8D" : m.text));
  }
  std::cout << "[ messages ] " << Texts(messages).size() << " different texts in "
            << messages.size() << " places\n";
  for (const std::string& where : missing)
    ADD_FAILURE() << "the guide does not quote " << where;
}

// ---------------------------------------------------------------------------
// The sample control files.

std::map<std::string, std::string> SampleFiles() {
  std::map<std::string, std::string> samples;
  for (const auto& entry : fs::directory_iterator(SourceRoot() / "samples" / "KOV0"))
    samples[entry.path().filename().string()] = ReadBytes(entry.path());
  return samples;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

TEST(Samples, TheScenarioWritesTheSampleFilesByteForByte) {
  const std::string script = ReadBytes(SourceRoot() / "tests" / "scenarios" / "sample_files.scn");
  std::map<std::string, std::string> written;
  for (const std::string& line : scenario::split_lines(script)) {
    if (scenario::is_blank_or_comment(line))
      continue;
    const std::vector<std::string> words = scenario::split_words(line);
    const std::string folder = "C:\\KOV0\\";
    if (words.size() == 3 && words[0] == "write" && words[1].rfind(folder, 0) == 0)
      written[words[1].substr(folder.size())] = words[2];
  }
  EXPECT_EQ(written, SampleFiles());
}

TEST(Samples, EachControlFileIsValid) {
  const auto samples = SampleFiles();
  ASSERT_EQ(samples.size(), 5u);

  // Twelve names of at most 20 bytes, in Shift-JIS.
  const std::vector<std::string> names = Words(samples.at("TOP.txt"));
  EXPECT_EQ(names.size(), 12u);
  for (const std::string& name : names)
    EXPECT_LE(name.size(), 20u);
  EXPECT_TRUE(text::cp932_to_utf8(samples.at("TOP.txt")).has_value());

  // Every day of a month, in order: 6 to 35 entries of 1 to 31.
  const std::vector<std::string> days = Words(samples.at("FRMDAY.txt"));
  ASSERT_EQ(days.size(), 31u);
  for (std::size_t i = 0; i < days.size(); ++i)
    EXPECT_EQ(days[i], std::to_string(i + 1));

  const std::vector<std::string> password = Words(samples.at("MIRPASW.txt"));
  ASSERT_EQ(password.size(), 1u);
  EXPECT_GE(std::stol(password[0]), 1);
  EXPECT_LE(std::stol(password[0]), 1000001);

  const std::vector<std::string> option = Words(samples.at("MIREOP.txt"));
  ASSERT_EQ(option.size(), 1u);
  EXPECT_GE(std::stoi(option[0]), 1);
  EXPECT_LE(std::stoi(option[0]), 36);

  // Month-end archiving: 1 (on) or 0 (off).
  const std::vector<std::string> month = Words(samples.at("MIRMONTH.txt"));
  ASSERT_EQ(month.size(), 1u);
  EXPECT_TRUE(month[0] == "1" || month[0] == "0");

  // Every line ends in CR LF, as Windows' own editor writes it.
  for (const auto& [name, bytes] : samples) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name;
      }
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
  }
}

TEST(Samples, TheGuideShowsEachSampleFile) {
  // The guide prints each sample in full, each line on a line of its own
  // (indented or not), so the operator sees what to write.
  const std::string guide = Guide();
  for (const auto& [name, bytes] : SampleFiles()) {
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
      const std::string wanted = line + "\n";  // line still ends in its CR
      bool shown = false;
      for (std::size_t at = guide.find(wanted); at != std::string::npos && !shown;
           at = guide.find(wanted, at + 1)) {
        std::size_t start = at;
        while (start > 0 && guide[start - 1] == ' ')
          --start;
        shown = start == 0 || guide[start - 1] == '\n';
      }
      EXPECT_TRUE(shown) << name << ": the guide does not show the line "
                         << *text::cp932_to_utf8(line.substr(0, line.size() - 1));
    }
  }
}

}  // namespace
