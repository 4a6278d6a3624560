/*
 * Turns a gettext PO catalogue into a map of translations and answers lookups from it.
 * FromCatalogue reads the whole file and hands the text to FromText, which walks it line by line,
 * decodes strings with Unquote and stores an entry once the next one begins or the text ends. The
 * lookup operator then finds words under an empty context and raises a flag, which TakeAsked reads
 * and clears. Bad input throws rather than being skipped.
 */
#include "tools/assetgen/Words.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessaril::assetgen {

namespace {

// The text of a quoted PO string ("...", with C escapes), or throws.
std::string Unquote(std::string_view quoted, const std::string& where) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
    throw std::runtime_error(where + ": a quoted string was expected");
  std::string out;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '\\') {
      // The closing quote is the last character, so a backslash just before it has nothing to
      // escape: in "a\" (4 characters) it stands at i = 2, and 2 + 2 >= 4 throws.
      if (i + 2 >= quoted.size()) throw std::runtime_error(where + ": a lone backslash");
      switch (const char e = quoted[++i]) {
        case 'n':
          c = '\n';
          break;
        case 't':
          c = '\t';
          break;
        case '"':
        case '\\':
          c = e;
          break;
        default:
          throw std::runtime_error(where + ": an escape the catalogues do not use: \\" +
                                   std::string(1, e));
      }
    }
    out += c;
  }
  return out;
}

}  // namespace

Words Words::FromCatalogue(const std::filesystem::path& po) {
  std::ifstream in(po, std::ios::binary);
  std::ostringstream text;
  // Streaming a buffer that yields no characters sets the fail bit, so an empty file is reported
  // as unreadable too.
  if (!(in && text << in.rdbuf()))
    throw std::runtime_error(po.string() + ": cannot read the catalogue");
  return FromText(text.str(), po.string());
}

Words Words::FromText(std::string_view text, const std::string& name) {
  Words words;
  words.name_ = name;
  // One entry: its fields as read so far, and which of them a continuation line adds to. An
  // entry ends where a comment or keyword follows its msgstr, or at the end of the text.
  std::string context, id, str;
  std::string* field = nullptr;
  bool fuzzy = false, hasId = false, hasStr = false;
  const auto finish = [&] {
    // The header entry (empty msgid), untranslated entries and fuzzy ones are dropped. A repeated
    // context and msgid replaces the earlier translation.
    if (hasId && !id.empty() && !str.empty() && !fuzzy)
      words.translations_[context + '\004' + id] = str;
    context.clear(), id.clear(), str.clear();
    field = nullptr;
    fuzzy = hasId = hasStr = false;
  };
  int lineNo = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string where = name + ":" + std::to_string(lineNo);
    if (line.empty()) continue;
    // The space must follow at once, so msgid_plural and msgstr[0] match no keyword and end in the
    // throw below.
    const auto keyword = [&](std::string_view word) {
      return line.starts_with(word) && line.size() > word.size() && line[word.size()] == ' ';
    };
    if (line.front() == '"') {
      if (field == nullptr) throw std::runtime_error(where + ": a string outside an entry");
      *field += Unquote(line, where);
      continue;
    }
    // Must come before the comment is looked at: a "#, fuzzy" after a finished entry belongs to
    // the next one, and finish() resets the mark.
    if (hasStr) finish();
    if (line.front() == '#') {
      if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) fuzzy = true;
      field = nullptr;
    } else if (keyword("msgctxt")) {
      field = &context;
      *field = Unquote(line.substr(8), where);
    } else if (keyword("msgid")) {
      hasId = true;
      field = &id;
      *field = Unquote(line.substr(6), where);
    } else if (keyword("msgstr")) {
      if (!hasId) throw std::runtime_error(where + ": msgstr without a msgid");
      hasStr = true;
      field = &str;
      *field = Unquote(line.substr(7), where);
    } else {
      throw std::runtime_error(where + ": a line the catalogues do not use (plural forms?)");
    }
  }
  // No line follows the last entry to close it.
  finish();
  const auto set = words.translations_.find(std::string("picture set\004ru"));
  if (set == words.translations_.end())
    throw std::runtime_error(name +
                             ": no \"ru\" in the context \"picture set\": the folder of "
                             "the language's pictures");
  words.set_ = set->second;
  return words;
}

std::string Words::operator()(std::string_view russian) const {
  asked_ = true;
  // An empty name marks the Russian default, which needs no catalogue.
  if (name_.empty()) return std::string(russian);
  const auto it = translations_.find(std::string(1, '\004') + std::string(russian));
  if (it == translations_.end())
    throw std::runtime_error(name_ + ": no translation of \"" + std::string(russian) +
                             "\", drawn into a picture");
  return it->second;
}

bool Words::TakeAsked() const {
  const bool asked = asked_;
  asked_ = false;
  return asked;
}

}  // namespace tessaril::assetgen
