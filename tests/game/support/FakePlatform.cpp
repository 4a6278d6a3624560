/*
 * The larger bodies of the fakes: output is recorded for the test to look at, and input comes from
 * what the test queued. Drawing operations append a DrawCall to `current`; Flip turns that list
 * into `lastFrame`, which is what Find and Texts search, so a test sees a drawing only after the
 * flip that ends its frame. Describe turns calls into text for comparing whole frames. Events and
 * random numbers are taken from the front of their queues.
 */
#include "tests/game/support/FakePlatform.h"

#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "formats/Cp1251.h"
#include "game/assets/RecordEntry.h"

namespace tessaril::testing {
namespace {

// Fields without a parameter here keep DrawCall's defaults until the calling operation sets its
// own.
DrawCall Call(std::string op, std::string name, int x = 0, int y = 0, int w = 0, int h = 0) {
  DrawCall c;
  c.Op = std::move(op);
  c.Name = std::move(name);
  c.X = x;
  c.Y = y;
  c.W = w;
  c.H = h;
  return c;
}

}  // namespace

void RecordingDisplay::DrawImage(const PictureItem& item, int x, int y, int pattern) {
  DrawCall c = Call("Image", item.Name(), x, y, item.Width(), item.Height());
  c.Pattern = pattern;
  current.push_back(c);
}

bool RecordingDisplay::InitializeDisplay(bool full) {
  // Recorded before the failure check, so refused attempts count too; a refusal leaves
  // `initialised` and `fullScreen` as they were.
  initModes.push_back(full);
  if (failInitialize) return false;
  initialised = true;
  fullScreen = full;
  return true;
}

void RecordingDisplay::FillSurface(std::uint32_t colour) {
  DrawCall c = Call("Fill", "");
  c.Alpha = static_cast<int>(colour);
  current.push_back(c);
}

void RecordingDisplay::DrawImageAdd(const PictureItem& item, Rect d, int pattern, int alpha) {
  DrawCall c = Call("Add", item.Name(), d.Left, d.Top, d.Width, d.Height);
  c.Alpha = alpha;
  c.Pattern = pattern;
  current.push_back(c);
}

void RecordingDisplay::DrawImageRotate(const PictureItem& item, int x, int y, int width, int height,
                                       int pattern, double centreX, double centreY, int angle) {
  DrawCall c = Call("Rotate", item.Name(), x, y, width, height);
  c.Angle = angle;
  c.Pattern = pattern;
  c.CentreX = centreX;
  c.CentreY = centreY;
  current.push_back(c);
}

void RecordingDisplay::DrawImageWave(const PictureItem& item, int x, int y, int width, int height,
                                     int pattern, int amp, int len, int ph) {
  DrawCall c = Call("Wave", item.Name(), x, y, width, height);
  c.Alpha = amp;
  c.Angle = ph;
  c.Pattern = pattern;
  c.Length = len;
  current.push_back(c);
}

void RecordingDisplay::TextOut(int x, int y, std::string_view text, const FontSpec& font) {
  DrawCall c = Call("Text", std::string(text), x, y);
  c.Font = font;
  current.push_back(c);
}

int RecordingDisplay::TextWidth(std::string_view text, const FontSpec&) {
  // Counted in characters, not bytes: "Пётр" is 8 bytes but 4 characters, so 32 wide.
  return kTextAdvance * static_cast<int>(formats::Utf8Length(text));
}

void RecordingDisplay::Flip() {
  ++flips;
  lastFrame = std::move(current);
  // A moved-from vector has no promised contents, so it is cleared before the next frame starts in
  // it.
  current.clear();
}

std::vector<DrawCall> RecordingDisplay::Find(const std::string& op, const std::string& name) const {
  std::vector<DrawCall> found;
  for (const DrawCall& c : lastFrame)
    if (c.Op == op && (name.empty() || c.Name == name)) found.push_back(c);
  return found;
}

std::string Describe(const DrawCall& c) {
  std::ostringstream out;
  const auto at = [&] { out << " at " << c.X << "," << c.Y; };
  const auto size = [&] { out << " size " << c.W << "x" << c.H; };
  if (c.Op == "Fill") {
    // Six hex digits with leading zeros, so colour 255 reads 0000ff.
    out << "Fill colour " << std::hex << std::setw(6) << std::setfill('0') << c.Alpha;
  } else if (c.Op == "Flip") {
    out << "Flip";
  } else if (c.Op == "Text") {
    out << "Text \"" << c.Name << "\"";
    at();
    // std::hex stays set on the stream, so the decimal position and size have to be written before
    // it.
    out << " font \"" << c.Font.Name << "\" " << c.Font.Size << "pt colour " << std::hex
        << std::setw(6) << std::setfill('0') << c.Font.Colour;
  } else {
    out << c.Op << " " << c.Name << " pattern " << c.Pattern;
    at();
    size();
    if (c.Op == "Add") out << " alpha " << c.Alpha;
    if (c.Op == "Rotate")
      out << " centre " << c.CentreX << "," << c.CentreY << " angle " << c.Angle;
    if (c.Op == "Wave") out << " amp " << c.Alpha << " len " << c.Length << " phase " << c.Angle;
  }
  return out.str();
}

std::string Describe(const std::vector<DrawCall>& calls) {
  std::string text;
  for (const DrawCall& c : calls) text += Describe(c) + "\n";
  return text;
}

std::vector<std::string> RecordingDisplay::Texts() const {
  std::vector<std::string> texts;
  for (const DrawCall& c : lastFrame)
    if (c.Op == "Text") texts.push_back(c.Name);
  return texts;
}

int FakeAudio::Count(const std::string& name) const {
  int n = 0;
  for (const std::string& p : played) n += p == name ? 1 : 0;
  return n;
}

void FakeMusic::Open(const std::filesystem::path& file) {
  // Thrown before `opened` changes, so the last file opened successfully stays there.
  if (failOpen) throw std::runtime_error("Cannot open '" + file.string() + "'");
  opened = file;
}

bool QueueEvents::PollEvent(InputEvent& event) {
  // With nothing queued, `event` is left untouched.
  if (queue.empty()) return false;
  event = queue.front();
  queue.pop_front();
  return true;
}

void FakeLoadingWindow::Show(const Bitmap& title) {
  open = true;
  ++shows;
  titleWidth = title.Width;
  titleHeight = title.Height;
}

void FakeLoadingWindow::SetProgress(int value, int) { progress.push_back(value); }

void ScriptedRecordDialog::RunModal(RecordEntryForm& form) {
  ++runs;
  // Activation comes before the script, so the script meets a form that is already activated.
  form.FormActivate();
  if (script) {
    // The game's own record entry, which the tests script as such.
    script(dynamic_cast<TForm2&>(form));
  } else {
    form.Button1Click();
  }
}

std::int32_t ScriptedRandom::Random(std::int32_t n) {
  // A queued value is returned as it is, without a check against n: with 7 queued, Random(3) gives
  // 7. The generator does not advance for it, so its own sequence continues unshifted afterwards.
  if (!ints.empty()) {
    const std::int32_t v = ints.front();
    ints.pop_front();
    return v;
  }
  return pcg_.Random(n);
}

double ScriptedRandom::RandomReal() {
  // Reals have their own queue, so taking one never uses up a queued integer; Seed empties neither
  // queue.
  if (!reals.empty()) {
    const double v = reals.front();
    reals.pop_front();
    return v;
  }
  return pcg_.RandomReal();
}

}  // namespace tessaril::testing
