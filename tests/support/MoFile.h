#pragma once
// A gettext catalogue compiled from its .po file, for the tests that use a language where gettext's
// msgfmt is not there to do it (the Windows build's tests under Wine). The bytes msgfmt --no-hash
// makes of the catalogues here: each translated entry (fuzzy and untranslated ones left out), a
// context joined to its text with EOT, sorted, in the little-endian .mo layout.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace tessaril::testing {

namespace mo_file {

// The text of a quoted .po string, escapes undone.
inline std::string Unquote(const std::string& line, std::size_t from) {
  std::string out;
  const std::size_t open = line.find('"', from);
  if (open == std::string::npos) throw std::runtime_error("not a quoted string: " + line);
  for (std::size_t i = open + 1; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] != '\\' || i + 1 >= line.size()) {
      out += line[i];
      continue;
    }
    const char c = line[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return out;
}

inline void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace mo_file

inline void CompileCatalogue(const std::filesystem::path& po, const std::filesystem::path& mo) {
  std::ifstream in(po, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read a catalogue");
  std::map<std::string, std::string> entries;
  std::string context, id, text, *field = nullptr, line;
  bool haveContext = false, fuzzy = false, inEntry = false;
  const auto finish = [&] {
    if (inEntry && !fuzzy && !text.empty())
      entries[haveContext ? context + '\x04' + id : id] = text;
    context.clear(), id.clear(), text.clear();
    haveContext = fuzzy = inEntry = false;
    field = nullptr;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) {
      if (inEntry && !text.empty()) finish();
      fuzzy = true;
    } else if (line.rfind("msgctxt", 0) == 0) {
      if (inEntry) finish();
      haveContext = true;
      context = mo_file::Unquote(line, 7);
      field = &context;
    } else if (line.rfind("msgid", 0) == 0) {
      if (inEntry && !text.empty()) finish();
      inEntry = true;
      id = mo_file::Unquote(line, 5);
      field = &id;
    } else if (line.rfind("msgstr", 0) == 0) {
      text = mo_file::Unquote(line, 6);
      field = &text;
    } else if (!line.empty() && line[0] == '"' && field != nullptr) {
      *field += mo_file::Unquote(line, 0);
    }
  }
  finish();
  const std::uint32_t count = static_cast<std::uint32_t>(entries.size());
  const std::uint32_t ids = 28, texts = ids + 8 * count;
  std::uint32_t at = texts + 8 * count;
  std::string head, tables, strings;
  for (const int pass : {0, 1}) {
    for (const auto& [key, value] : entries) {
      const std::string& s = pass == 0 ? key : value;
      mo_file::Put32(tables, static_cast<std::uint32_t>(s.size()));
      mo_file::Put32(tables, at);
      strings += s;
      strings += '\0';
      at += static_cast<std::uint32_t>(s.size() + 1);
    }
  }
  // No hash table: its size 0, its place where the strings begin, as msgfmt --no-hash has it.
  for (const std::uint32_t value : {0x950412deu, 0u, count, ids, texts, 0u, texts + 8 * count})
    mo_file::Put32(head, value);
  std::ofstream out(mo, std::ios::binary);
  out << head << tables << strings;
  if (!out) throw std::runtime_error("cannot write the compiled catalogue");
}

// The catalogue a test needs, compiled by gettext's msgfmt where it is there, by
// CompileCatalogue on Windows, where it is not.
inline void CompilePo(const std::filesystem::path& po, const std::filesystem::path& mo) {
#ifdef _WIN32
  CompileCatalogue(po, mo);
#else
  const std::string command = "msgfmt -o '" + mo.string() + "' '" + po.string() + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
#endif
}

}  // namespace tessaril::testing
