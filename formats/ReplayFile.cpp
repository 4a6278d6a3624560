/*
 * Turns a recorded game into the bytes of a replay file and back. A file is a magic, one version
 * byte, the content and the content's CRC-32; ReadReplay checks magic, version and checksum before
 * ReadContent takes the content apart. Fields carry no tags, so WriteContent and ReadContent, like
 * WriteItem and ReadItem, must go through the same fields in the same order for each version.
 * Items stay encoded in memory too: ReplayItems appends to one string, and its iterator decodes
 * them one by one. Clock items are differences from the one before, so decoding has to start at
 * the first item.
 */
#include "formats/ReplayFile.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

#include "formats/AtomicFile.h"

namespace tessaril::formats {
namespace {

// Beyond what any game takes (ReadReplay's contract): a game's random draws since the last
// reseed are a level's bricks at most (two each, 4096 a level) and a few more; the levels a game
// reads are the thirty, the secret one and a test play's own; the level and records files are
// read by the game up to 16 MB.
constexpr std::size_t kMaxRandomCalls = 1u << 20;
constexpr std::size_t kMaxLevels = 1024;
constexpr std::size_t kMaxFileBytes = 16u << 20;
// Inclusive, for either direction; CheckItem compares it with the stick's absolute value.
constexpr double kMaxStick = 2.0;

// Event fields present, one bit each: most events carry one or two of them, so absent fields
// cost nothing.
enum : std::uint8_t {
  // These bits are stored in files, so their values must stay. Bit 0x80 is unused, and ReadItem
  // refuses an event that has it.
  kHasX = 1,
  kHasY = 2,
  kHasKey = 4,
  // The flag has no byte of its own: this bit is its value.
  kHasFlag = 8,
  kHasText = 16,
  kHasStick = 32,
  kHasButton = 64,
};

// Makes numbers near zero small whatever their sign, so that Unsigned needs few bytes: 0, -1, 1,
// -2 become 0, 1, 2, 3. The right shift spreads the sign, so a negative v has all its bits
// flipped: -2 shifted left is -4, and flipped that is 3.
std::uint64_t ZigZag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// Clock readings may jump anywhere in 64 bits: their differences wrap rather than overflow.
std::int64_t Delta(std::int64_t to, std::int64_t from) {
  // ReadItem adds with the same wrapping, so the reading comes back exact even when the difference
  // does not fit.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(to) -
                                   static_cast<std::uint64_t>(from));
}
// The low bit holds the sign: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
std::int64_t UnZigZag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Appends to `out`, which is open to callers so that push_back can lend it the items' string and
// WriteContent can add items already encoded.
class Writer {
 public:
  void Byte(std::uint8_t b) { out.push_back(static_cast<char>(b)); }
  // Seven bits a byte, lowest first, the top bit set on each byte but the last: 300 becomes 0xAC
  // 0x02. Zero still takes one byte, and 64 bits take ten at most.
  void Unsigned(std::uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<std::uint8_t>(v));
  }
  void Signed(std::int64_t v) { Unsigned(ZigZag(v)); }
  // The exact bits, lowest byte first on any machine, so that a replay plays with the very value
  // recorded, down to the sign of a zero.
  void Double(double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  // The length goes first, so the bytes may hold anything, zeros and line breaks included.
  void Bytes(std::string_view s) {
    Unsigned(s.size());
    out.append(s);
  }
  std::string out;
};

// Walks a view of the bytes, which must outlive it. Each read moves at_ past what it took, and
// throws ReplayReadError where the bytes run out, so at_ never passes the end.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  std::uint8_t Byte() {
    if (at_ >= in_.size()) throw ReplayReadError("truncated");
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  std::uint64_t Unsigned() {
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      const std::uint8_t b = Byte();
      // Nine bytes fill bits 0 to 62, so the tenth has room for bit 63 alone. A larger value there
      // would lose bits or, with 0x80 set, ask for an eleventh byte; refusing it also bounds the
      // loop.
      if (shift == 63 && b > 1) throw ReplayReadError("a number too large");
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return v;
    }
  }
  std::int64_t Signed() { return UnZigZag(Unsigned()); }
  std::int32_t Int32() {
    const std::int64_t v = Signed();
    // Stored like any signed number, so a file can hold more than 32 bits here; it is refused
    // rather than cut to another value.
    if (v < INT32_MIN || v > INT32_MAX) throw ReplayReadError("a number out of range");
    return static_cast<std::int32_t>(v);
  }
  bool Bool() {
    const std::uint8_t b = Byte();
    if (b > 1) throw ReplayReadError("a flag that is neither 0 nor 1");
    return b == 1;
  }
  double Double() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    return std::bit_cast<double>(bits);
  }
  std::string_view View() {
    const std::uint64_t n = Unsigned();
    // Compared with what is left, not as at_ + n, which could wrap for a huge n.
    if (n > in_.size() - at_) throw ReplayReadError("truncated");
    const std::string_view s = in_.substr(at_, n);
    at_ += n;
    return s;
  }
  std::string Bytes() { return std::string(View()); }
  // A file's bytes as the game read it: never more than it reads.
  std::string File(const char* what) {
    // The size is checked on the view, before anything is copied; exactly kMaxFileBytes still
    // passes.
    const std::string_view s = View();
    if (s.size() > kMaxFileBytes)
      throw ReplayReadError(std::string(what) + " larger than the game reads");
    return std::string(s);
  }
  // A count of things each at least one byte long: never more than the bytes left, so a
  // corrupt count cannot ask for a huge allocation.
  std::size_t Count() {
    const std::uint64_t n = Unsigned();
    if (n > in_.size() - at_) throw ReplayReadError("truncated");
    return n;
  }
  bool AtEnd() const { return at_ == in_.size(); }
  std::size_t At() const { return at_; }
  std::string_view Since(std::size_t start) const { return in_.substr(start, at_ - start); }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
};

// `lastMs` and `lastCounter` are the caller's running clocks: 0 before the first item, then
// carried through every item in order, as ReadItem carries its own.
void WriteItem(Writer& w, const ReplayItem& item, std::uint8_t version, std::int64_t& lastMs,
               std::int64_t& lastCounter) {
  // Checked before the first byte goes out, so a refused item leaves no half of itself in `w`.
  if (version < kRecordsReadReplayVersion &&
      (item.Kind == ReplayItemKind::Records ||
       (item.Kind == ReplayItemKind::Dialog && item.Value != 0)))
    throw std::invalid_argument(
        "versions before 3 of the replay format have no records read nor score");
  w.Byte(static_cast<std::uint8_t>(item.Kind));
  switch (item.Kind) {
    case ReplayItemKind::Event: {
      // A field that is zero or empty is left out, and ReadItem then leaves it as a new ReplayItem
      // has it, so these tests and those defaults must agree.
      std::uint8_t has = 0;
      if (item.X != 0) has |= kHasX;
      if (item.Y != 0) has |= kHasY;
      if (item.Key != 0) has |= kHasKey;
      if (item.Flag) has |= kHasFlag;
      if (!item.Text.empty()) has |= kHasText;
      // Compared by its bits: -0.0 equals 0 as a number, and would come back without its sign.
      if (std::bit_cast<std::uint64_t>(item.Stick) != 0) has |= kHasStick;
      if (item.Button != 0) has |= kHasButton;
      w.Byte(item.EventType);
      w.Byte(has);
      if (has & kHasX) w.Signed(item.X);
      if (has & kHasY) w.Signed(item.Y);
      if (has & kHasKey) w.Signed(item.Key);
      if (has & kHasText) w.Bytes(item.Text);
      if (has & kHasStick) w.Double(item.Stick);
      if (has & kHasButton) w.Byte(item.Button);
      break;
    }
    case ReplayItemKind::NoEvent:
      break;
    case ReplayItemKind::Milliseconds:
      // Readings of 1000, 1016 and 1033 are written as 1000, 16 and 17: two bytes for the first,
      // one for each of the others.
      w.Signed(Delta(item.Value, lastMs));
      lastMs = item.Value;
      break;
    case ReplayItemKind::Counter:
      w.Signed(Delta(item.Value, lastCounter));
      lastCounter = item.Value;
      break;
    case ReplayItemKind::Frame:
      w.Signed(item.Value);
      break;
    case ReplayItemKind::Checkpoint:
      w.Signed(item.Value);
      w.Unsigned(item.Hash);
      break;
    case ReplayItemKind::Dialog:
      w.Byte(item.Flag ? 1 : 0);
      w.Bytes(item.Text);
      if (version >= kRecordsReadReplayVersion) w.Signed(item.Value);
      break;
    case ReplayItemKind::Records:
      w.Bytes(item.Text);
      break;
  }
}

// What no recorder wrote (ReadReplay's contract).
void CheckItem(const ReplayItem& item, std::uint8_t version) {
  if (item.Kind == ReplayItemKind::Event) {
    for (const std::int32_t v : {item.X, item.Y})
      if (v < -kMaxPointer || v > kMaxPointer) throw ReplayReadError("a pointer beyond any window");
    // Written as "not within" so that NaN, for which every comparison is false, is refused as
    // well.
    if (!(std::abs(item.Stick) <= kMaxStick)) throw ReplayReadError("a stick beyond full");
  } else if (item.Kind == ReplayItemKind::Frame) {
    // Older versions are held to their own bound, so that a frame which was valid in them still
    // reads.
    const std::int64_t longest =
        version >= kStallCapReplayVersion ? kMaxFrameLagMs : kMaxOldFrameLagMs;
    if (item.Value < 1 || item.Value > longest)
      throw ReplayReadError("a frame of " + std::to_string(item.Value) +
                            " ms, which no game takes");
  }
}

// The mirror of WriteItem. It checks only the encoding; whether the values make sense is
// CheckItem's part.
ReplayItem ReadItem(Reader& r, std::uint8_t version, std::int64_t& lastMs,
                    std::int64_t& lastCounter) {
  ReplayItem item;
  const std::uint8_t kind = r.Byte();
  // A byte that names no kind matches no case below and reaches the throw at the end.
  item.Kind = static_cast<ReplayItemKind>(kind);
  if (version < kRecordsReadReplayVersion && item.Kind == ReplayItemKind::Records)
    throw ReplayReadError("an unknown item kind " + std::to_string(kind));
  switch (item.Kind) {
    case ReplayItemKind::Event: {
      item.EventType = r.Byte();
      const std::uint8_t has = r.Byte();
      if (has & 0x80) throw ReplayReadError("an event with unknown fields");
      if (has & kHasX) item.X = r.Int32();
      if (has & kHasY) item.Y = r.Int32();
      if (has & kHasKey) item.Key = r.Int32();
      item.Flag = (has & kHasFlag) != 0;
      if (has & kHasText) item.Text = r.Bytes();
      if (has & kHasStick) item.Stick = r.Double();
      if (has & kHasButton) item.Button = r.Byte();
      return item;
    }
    case ReplayItemKind::NoEvent:
      return item;
    case ReplayItemKind::Milliseconds:
      // Added as unsigned numbers, to undo Delta's wrapping without signed overflow.
      lastMs = static_cast<std::int64_t>(static_cast<std::uint64_t>(lastMs) +
                                         static_cast<std::uint64_t>(r.Signed()));
      item.Value = lastMs;
      return item;
    case ReplayItemKind::Counter:
      lastCounter = static_cast<std::int64_t>(static_cast<std::uint64_t>(lastCounter) +
                                              static_cast<std::uint64_t>(r.Signed()));
      item.Value = lastCounter;
      return item;
    case ReplayItemKind::Frame:
      item.Value = r.Signed();
      return item;
    case ReplayItemKind::Checkpoint:
      item.Value = r.Signed();
      item.Hash = r.Unsigned();
      return item;
    case ReplayItemKind::Dialog:
      item.Flag = r.Bool();
      item.Text = r.Bytes();
      // An older dialog has no score in it; RecordOfReplay goes by the replay's final score then.
      if (version >= kRecordsReadReplayVersion) item.Value = r.Int32();
      return item;
    case ReplayItemKind::Records:
      item.Text = r.Bytes();
      return item;
  }
  throw ReplayReadError("an unknown item kind " + std::to_string(kind));
}

}  // namespace

// The file's reader and writer take and give the encoded items whole.
struct ReplayItemsAccess {
  static const std::string& Bytes(const ReplayItems& items) { return items.bytes_; }
  // The two clocks must be those that decoding `bytes` ended with: the next push_back writes its
  // reading as a difference from them.
  static void Adopt(ReplayItems& items, std::string_view bytes, std::size_t count,
                    std::int64_t lastMs, std::int64_t lastCounter) {
    items.bytes_.assign(bytes);
    items.count_ = count;
    items.lastMs_ = lastMs;
    items.lastCounter_ = lastCounter;
  }
};

void ReplayItems::push_back(const ReplayItem& item) {
  Writer w;
  // The string is swapped into the writer and back, not copied, so an append costs the new item
  // and not the whole recording.
  w.out.swap(bytes_);
  WriteItem(w, item, kReplayVersion, lastMs_, lastCounter_);
  w.out.swap(bytes_);
  ++count_;
}

// The iterator looks into bytes_ itself, so it must not be used after a push_back, which may move
// them.
ReplayItems::const_iterator ReplayItems::begin() const { return {bytes_, count_}; }
ReplayItems::const_iterator ReplayItems::end() const { return {}; }

ReplayItems::const_iterator::const_iterator(std::string_view bytes, std::size_t count)
    : bytes_(bytes), left_(count) {
  // The first item is decoded at once, so an iterator that is not at the end has its item ready.
  Decode();
}

ReplayItems::const_iterator& ReplayItems::const_iterator::operator++() {
  // Counted down first, so that past the last item Decode returns without reading beyond the
  // bytes.
  --left_;
  Decode();
  return *this;
}

// The items were read or written by this library: they decode.
void ReplayItems::const_iterator::Decode() {
  if (left_ == 0) return;
  // The reader starts at the current item, so its At() is that item's length and is added to at_.
  // The clocks are the iterator's own and carry on from item to item.
  Reader r(bytes_.substr(at_));
  item_ = ReadItem(r, kReplayVersion, lastMs_, lastCounter_);
  at_ += r.At();
}

namespace {

std::string WriteContent(const Replay& replay) {
  Writer w;
  w.Unsigned(replay.RandomSeed);
  w.Unsigned(replay.RandomCalls.size());
  for (const std::int32_t n : replay.RandomCalls) w.Signed(n);
  w.Double(replay.PaddleX);
  // A byte says whether the value follows, so an absent controller position differs from one at 0.
  w.Byte(replay.ControllerX ? 1 : 0);
  if (replay.ControllerX) w.Double(*replay.ControllerX);
  w.Byte(replay.DebugOverlay ? 1 : 0);
  w.Byte(replay.PauseOnFocusLoss ? 1 : 0);
  w.Bytes(replay.RecordsAtStart);
  if (replay.Version >= kRecordsReadReplayVersion) {
    w.Bytes(replay.FirstLevel);
    w.Byte(replay.StartedByClick ? 1 : 0);
  } else if (!replay.FirstLevel.empty() || !replay.StartedByClick) {
    // Refused rather than dropped, since the file would read back as another game.
    throw std::invalid_argument("versions before 3 of the replay format have no test play");
  }
  if (replay.Version >= kWholeStateReplayVersion) w.Signed(replay.MenuTick);
  w.Unsigned(replay.Levels.size());
  for (const ReplayLevel& level : replay.Levels) {
    w.Bytes(level.Name);
    w.Byte(level.Missing ? 1 : 0);
    w.Bytes(level.Bytes);
  }
  w.Unsigned(replay.Items.size());
  if (replay.Version >= kRecordsReadReplayVersion) {
    // Copied as they are held, in kReplayVersion's encoding. This works only while all versions
    // from kRecordsReadReplayVersion on encode items alike.
    w.out += ReplayItemsAccess::Bytes(replay.Items);
  } else {
    // Encoded anew without what only version 3 holds.
    std::int64_t lastMs = 0, lastCounter = 0;
    for (const ReplayItem& item : replay.Items)
      WriteItem(w, item, replay.Version, lastMs, lastCounter);
  }
  w.Signed(replay.FinalScore);
  w.Signed(replay.FinalLives);
  w.Signed(replay.FinalLevel);
  w.Signed(replay.Frames);
  w.Bytes(replay.RecordsAtEnd);
  // A member is not moved by a plain return, so without std::move the whole content would be
  // copied.
  return std::move(w.out);
}

Replay ReadContent(std::string_view content, std::uint8_t version) {
  Reader r(content);
  Replay replay;
  replay.Version = version;
  replay.RandomSeed = r.Unsigned();
  const std::size_t calls = r.Count();
  if (calls > kMaxRandomCalls) throw ReplayReadError("more random draws than a game makes");
  // Both checks come first, so the room asked for is bounded by the file's size and by
  // kMaxRandomCalls.
  replay.RandomCalls.reserve(calls);
  for (std::size_t i = 0; i < calls; ++i) {
    replay.RandomCalls.push_back(r.Int32());
    // -1 is the one negative value accepted.
    if (replay.RandomCalls.back() < -1) throw ReplayReadError("a random draw of no kind");
  }
  replay.PaddleX = r.Double();
  if (r.Bool()) replay.ControllerX = r.Double();
  // An absent controller position is checked as 0, which passes; NaN fails, as in CheckItem.
  for (const double x : {replay.PaddleX, replay.ControllerX.value_or(0.0)})
    if (!(std::abs(x) <= kMaxPointer)) throw ReplayReadError("a paddle beyond any window");
  replay.DebugOverlay = r.Bool();
  replay.PauseOnFocusLoss = r.Bool();
  replay.RecordsAtStart = r.File("a records file");
  if (version >= kRecordsReadReplayVersion) {
    replay.FirstLevel = r.Bytes();
    replay.StartedByClick = r.Bool();
  }
  if (version >= kWholeStateReplayVersion) replay.MenuTick = r.Int32();
  const std::size_t levels = r.Count();
  if (levels > kMaxLevels) throw ReplayReadError("more levels than a game reads");
  for (std::size_t i = 0; i < levels; ++i) {
    ReplayLevel level;
    level.Name = r.Bytes();
    level.Missing = r.Bool();
    level.Bytes = r.File("a level file");
    replay.Levels.push_back(std::move(level));
  }
  // Every item is read once here, so that a file is refused before it plays; kept as they are
  // encoded, or encoded anew from an older version's.
  const std::size_t items = r.Count();
  // Taken after the count, so that Since(start) gives the items' bytes alone.
  const std::size_t start = r.At();
  std::int64_t lastMs = 0, lastCounter = 0;
  if (version >= kRecordsReadReplayVersion) {
    for (std::size_t i = 0; i < items; ++i)
      CheckItem(ReadItem(r, version, lastMs, lastCounter), version);
    ReplayItemsAccess::Adopt(replay.Items, r.Since(start), items, lastMs, lastCounter);
  } else {
    for (std::size_t i = 0; i < items; ++i) {
      const ReplayItem item = ReadItem(r, version, lastMs, lastCounter);
      CheckItem(item, version);
      // push_back encodes in the newest version with clocks of its own, apart from the two that
      // decode here.
      replay.Items.push_back(item);
    }
  }
  replay.FinalScore = r.Int32();
  replay.FinalLives = r.Int32();
  replay.FinalLevel = r.Int32();
  replay.Frames = r.Signed();
  replay.RecordsAtEnd = r.File("a records file");
  // Leftover bytes mean that the fields were not where this version has them, even though the
  // checksum matched.
  if (!r.AtEnd()) throw ReplayReadError("bytes after the end of the replay");
  return replay;
}

}  // namespace

// The usual CRC-32, by table. Passing the result for one part as `crc` with the next part gives
// the checksum of both together, because the inversion at the start undoes the one at the end.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      // One step for each bit of the index, lowest first, so that the loop over the bytes needs
      // one lookup for each.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (const char ch : bytes)
    crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string WriteReplay(const Replay& replay) {
  if (replay.Version < kOldestReplayVersion || replay.Version > kReplayVersion)
    throw std::invalid_argument("no replay format version " + std::to_string(replay.Version));
  const std::string content = WriteContent(replay);
  std::string out(kReplayMagic);
  out.push_back(static_cast<char>(replay.Version));
  out += content;
  // Covers the content only; the magic and the version byte are checked by their values.
  const std::uint32_t crc = Crc32(content);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(crc >> (8 * i)));
  return out;
}

Replay ReadReplay(std::string_view bytes) {
  if (bytes.size() < kReplayMagic.size() || bytes.substr(0, kReplayMagic.size()) != kReplayMagic) {
    // A file cut inside the magic is as unreadable as one that never had it.
    if (!bytes.empty() && kReplayMagic.substr(0, bytes.size()) == bytes)
      throw ReplayReadError("truncated");
    throw ReplayReadError("not a replay file");
  }
  if (bytes.size() < kReplayMagic.size() + 1) throw ReplayReadError("truncated");
  const auto version = static_cast<std::uint8_t>(bytes[kReplayMagic.size()]);
  if (version < kOldestReplayVersion || version > kReplayVersion) {
    throw ReplayReadError("format version " + std::to_string(version) +
                          ", this game reads versions " + std::to_string(kOldestReplayVersion) +
                          " to " + std::to_string(kReplayVersion));
  }
  const std::size_t start = kReplayMagic.size() + 1;
  // Keeps the length in the next line from wrapping below zero. Content of no bytes gets through,
  // and ReadContent then finds it truncated.
  if (bytes.size() < start + 4) throw ReplayReadError("truncated");
  const std::string_view content = bytes.substr(start, bytes.size() - start - 4);
  std::uint32_t stored = 0;
  for (int i = 0; i < 4; ++i)
    stored |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[bytes.size() - 4 + i]))
              << (8 * i);
  if (Crc32(content) != stored) {
    // Cut short, the last four bytes are content, not the checksum: say what most likely
    // happened when the content also does not read to its end.
    try {
      // Run for its exception alone; what it reads is dropped, since the checksum has already
      // failed.
      ReadContent(content, version);
    } catch (const ReplayReadError& e) {
      throw ReplayReadError(std::string("checksum mismatch (") + e.what() + ")");
    }
    throw ReplayReadError("checksum mismatch");
  }
  return ReadContent(content, version);
}

Replay ReadReplayFile(const std::filesystem::path& file) {
  const std::string tooLarge =
      "larger than a replay can be (" + std::to_string(kMaxReplayBytes >> 20) + " MB)";
  // Set on each path that does not return, so that the one throw at the end can put the file's
  // name before it.
  std::string reason;
  try {
    // A file larger than a replay can be is not read at all; another is read into room made
    // for it once.
    std::error_code error;
    // An error here does not end the read: ReadFileBounded then tries the file and gives the
    // reason if it fails.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::string bytes;
    if (!error && size <= kMaxReplayBytes) bytes.reserve(static_cast<std::size_t>(size) + 1);
    // One byte more than is read tells a larger file from one of exactly the bound.
    if (!error && size > kMaxReplayBytes) {
      reason = tooLarge;
    } else if (!ReadFileBounded(file, bytes, kMaxReplayBytes + 1, reason)) {
    } else if (bytes.size() > kMaxReplayBytes) {
      // Reached when the size could not be asked, or the file grew after it was.
      reason = tooLarge;
    } else {
      return ReadReplay(bytes);
    }
  } catch (const ReplayReadError& e) {
    reason = e.what();
  } catch (const std::bad_alloc&) {
    reason = "not enough memory to read it";
  }
  throw ReplayReadError("'" + PathText(file) + "': " + reason);
}

}  // namespace tessaril::formats
